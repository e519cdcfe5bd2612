// The answer grid and the choice of a date, the reveal, and Yes or No.
#include "game/cast.hpp"
#include "game/mc_game_8.hpp"
#include "game/taps.hpp"
#include "kit/host_link.hpp"
#include "pg/display/tweens.hpp"

namespace meetmuse {

namespace {
std::string dateClip(int place) { return "date" + std::to_string(place) + "_mc"; }
// Places count from 1, but the grid's clip names count them from 0, as rows do: place 2, row 3 is
// "date1_ans3", while its figure sits in "date2_mc".
std::string cell(int place, int row) { return "date" + std::to_string(place - 1) + "_ans" + std::to_string(row); }
}  // namespace

// Resets the screen for a new choice: the grid is filled first and then hidden, no date is picked,
// and the choose button stays dim and dead until showAnswer_Func arms it.
void mc_game_8::selectionFrame() {
    stop();
    // Frames 1 to 3 stand for a picked place, so frame 4 is shown while none is picked.
    if (auto marker = get<pg::Clip>("guySelected")) marker->showFrame(4);
    auto choose = child("chooseBtn");
    if (choose) choose->setAlpha(kChooseDimmed);
    displayFinalDates_Func();
    displayAllQuestion();
    revealNo = 0;
    finalDate.reset();
    activateRevealDate_func();
    disarm(choose, pg::Handler(this, &mc_game_8::onChooseClicked));
    hideAllAnswer_Func();
}

void mc_game_8::displayFinalDates_Func() {
    for (int k = 1; k <= int(threeDatesArr.size()); ++k)
        if (auto figure = get<pg::Clip>(dateClip(k) + ".innerFirst")) figure->showFrame(threeDatesArr[std::size_t(k - 1)]);
}

// Fills row i with the question asked at index i and each date's answer to it. If the third
// question asked was 7 and Dave is at place 2, "date1_ans2" goes to frame "Dave_7".
void mc_game_8::displayAllQuestion() {
    for (int i = 0; i < int(askedQuesArr.size()); ++i) {
        const int question = askedQuesArr[std::size_t(i)];
        if (auto row = get<pg::Clip>("question" + std::to_string(i) + "_mc")) row->showFrame(question);
        for (int k = 1; k <= int(threeDatesArr.size()); ++k)
            if (auto answer = get<pg::Clip>(cell(k, i))) answer->showFrame(answerLabel(threeDatesArr[std::size_t(k - 1)], question));
    }
}

void mc_game_8::hideAllAnswer_Func() {
    for (int k = 1; k <= kDatesDrawn; ++k)
        for (int i = 0; i < kQuestionsToAsk; ++i)
            if (auto answer = child(cell(k, i))) answer->setVisible(false);
}

void mc_game_8::activateRevealDate_func() {
    for (int k = 1; k <= kDatesDrawn; ++k) arm(child(dateClip(k) + ".innerFirst"), pg::Handler(this, &mc_game_8::showAnswer_Func));
}

void mc_game_8::deactivateRevealDate_func() {
    for (int k = 1; k <= kDatesDrawn; ++k) disarm(child(dateClip(k) + ".innerFirst"), pg::Handler(this, &mc_game_8::showAnswer_Func));
}

void mc_game_8::showAnswer_Func(pg::Event& e) {
    // The figure the listener is on, not the deepest object under the pointer (its face).
    auto* target = dynamic_cast<pg::Node*>(e.currentTarget());
    auto figure = target ? std::dynamic_pointer_cast<pg::Clip>(target->selfPtr()) : nullptr;
    int place = 0;
    for (int k = 1; k <= kDatesDrawn && figure; ++k)
        if (child(dateClip(k) + ".innerFirst") == figure) place = k;
    // A target that is none of the three figures leaves the current pick as it was.
    if (!place) return;
    finalDate = figure;
    if (auto prompt = get<pg::Clip>("txt")) prompt->showFrame(2);
    if (auto marker = get<pg::Clip>("guySelected")) marker->showFrame(place);
    // Each tap redoes all three places, so moving from one date to another hides the earlier
    // answers and shows the new ones.
    for (int k = 1; k <= kDatesDrawn; ++k) {
        if (auto date = get<pg::Clip>(dateClip(k))) date->showFrame(k == place ? 1 : 2);
        for (int i = 0; i < kQuestionsToAsk; ++i)
            if (auto answer = child(cell(k, i))) answer->setVisible(k == place);
    }
    auto choose = child("chooseBtn");
    tweens().to(choose, kChooseFade, {.alpha = 1.0});
    arm(choose, pg::Handler(this, &mc_game_8::onChooseClicked));
}

void mc_game_8::onChooseClicked() {
    // Held weakly: if the picked figure is gone, the tap does nothing and the listeners stay.
    auto figure = finalDate.lock();
    if (!figure) return;
    disarm(child("chooseBtn"), pg::Handler(this, &mc_game_8::onChooseClicked));
    // The figures go dead too, so the pick cannot change once the reveal has begun.
    deactivateRevealDate_func();
    // The figure was put on its frame by name, and that frame's number is now taken as the date
    // number, so the figure's frames must stand in kCast order: Blaze on 4, Norman on 9.
    revealNo = figure->frame();
    playFrom("DATE_REVEALED");
}

void mc_game_8::revealFrame() {
    stop();
    for (const char* part : {"finalMessage.person", "finalMessage.info_mc"})
        if (auto c = get<pg::Clip>(part)) c->showFrame(revealNo);
    if (auto figure = finalDate.lock())
        if (auto face = figure->get<pg::Clip>("date_mc")) face->showFrame(revealNo);
    arm(child("finalMessage.yes_btn"), pg::Handler(this, &mc_game_8::gameDicision_Func));
    arm(child("finalMessage.no_btn"), pg::Handler(this, &mc_game_8::gameDicision_Func));
}

void mc_game_8::gameDicision_Func(pg::Event& e) {
    auto yes = child("finalMessage.yes_btn");
    auto no = child("finalMessage.no_btn");
    const bool accepted = yes && e.currentTarget() == yes.get();
    if (!accepted && !(no && e.currentTarget() == no.get())) return;
    // One decision per round, however often the buttons are tapped before they leave.
    disarmDecision();
    const std::string name = nameOfDate(revealNo);
    kit::host_link::logEvent((accepted ? "MT - Select " : "MT - Reject ") + name);
    sendToHost("CHECKINTERSTITIAL");
    // revealNo is left set, since winFrame and loseFrame pick their frame by it.
    playFrom(accepted ? "WIN" : "LOSE");
}

void mc_game_8::disarmDecision() {
    for (const char* name : {"finalMessage.yes_btn", "finalMessage.no_btn"})
        disarm(child(name), pg::Handler(this, &mc_game_8::gameDicision_Func));
}

}  // namespace meetmuse
