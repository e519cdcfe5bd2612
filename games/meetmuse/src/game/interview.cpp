// The interview: the question list slides in entry by entry, a picked question pans the
// background over to the three dates, and each date answers in turn behind Next and Continue.
#include <algorithm>

#include "game/cast.hpp"
#include "game/mc_game_8.hpp"
#include "game/taps.hpp"
#include "kit/host_link.hpp"
#include "pg/display/tweens.hpp"

namespace meetmuse {

namespace {
void show(const std::shared_ptr<pg::Node>& n, bool visible) {
    if (n) n->setVisible(visible);
}
void placeX(const std::shared_ptr<pg::Node>& n, double x) {
    if (n) n->setX(x);
}
}  // namespace

std::shared_ptr<pg::Clip> mc_game_8::entry(int n) {
    return get<pg::Clip>("pan_bg.quesPanel.ques" + std::to_string(n) + "_mc");
}

void mc_game_8::questionFrame() {
    stop();
    count = 1;
    qcount = 0;
    questionPanLimit = 0;
    show(child("pan_bg.questionBlock_mc"), false);
    initVar();
    initLevel();
}

void mc_game_8::initVar() {
    totalQuestions = kTotalQuestions;
    totalQuesToAsk = kQuestionsToAsk;
    NoOfQuestAsked = 0;
    askedQuesArr.clear();
    visibleAnswer_false();
}

void mc_game_8::initLevel() {
    displayDates_Func();
    placeX(child("pan_bg.noReason"), 0);
    questionPanning_func();
}

void mc_game_8::displayDates_Func() {
    for (std::size_t k = 0; k < threeDatesArr.size(); ++k)
        if (auto date = get<pg::Clip>("pan_bg.date" + std::to_string(k + 1) + "_mc")) date->showFrame(threeDatesArr[k]);
}

void mc_game_8::questionPanning_func() {
    entryStarts_.clear();
    for (int n = 1; n <= totalQuestions; ++n) {
        auto e = entry(n);
        entryStarts_.push_back(e ? pg::Point{e->x(), e->y()} : pg::Point{});
    }
    callTween();
}

// One step of the slide; each entry's tween ends in the next step.
void mc_game_8::callTween() {
    show(child("pan_bg.blackPatch"), true);
    if (qcount < totalQuestions) {
        const int k = ++qcount;
        // The module's own engine only: the host's tweens and calls run on.
        tweens().killAll();
        pg::TweenOptions opts;
        opts.ease = pg::Ease::Linear;
        opts.onComplete = guarded(&mc_game_8::callTween);
        tweens().to(entry(k), kEntrySlide, {.x = questionPanLimit - 200}, std::move(opts));
        return;
    }
    qcount = 0;
    if (auto cover = child("pan_bg.noReason")) cover->setX(-cover->width());
    initQuestion();
}

// Back at its start an entry is off its place, and the cover over the list does not reach there
// while the background pans back: it takes no press until the next slide has put it in place.
void mc_game_8::resetQuestionPos_func() {
    for (int n = 1; n <= int(entryStarts_.size()); ++n)
        if (auto e = entry(n)) {
            e->setPosition(entryStarts_[std::size_t(n - 1)].x, entryStarts_[std::size_t(n - 1)].y);
            e->setTakesPresses(false);
        }
}

void mc_game_8::initQuestion() {
    for (int n = 1; n <= totalQuestions; ++n) {
        auto e = entry(n);
        if (!e) continue;
        e->setProp("no", n);
        e->setChildrenTakePresses(false);
        // An asked entry stays dead to taps for the rest of the interview.
        if (std::ranges::find(askedQuesArr, n) != askedQuesArr.end()) continue;
        e->setTakesPresses(true);
        arm(e, pg::Handler(this, &mc_game_8::getQuestion_Func));
    }
}

void mc_game_8::getQuestion_Func(pg::Event& e) {
    auto* target = dynamic_cast<pg::Node*>(e.currentTarget());
    auto picked = target ? std::dynamic_pointer_cast<pg::Clip>(target->selfPtr()) : nullptr;
    if (!picked) return;
    show(child("pan_bg.blackPatch"), false);
    picked->setTakesPresses(false);
    disarm(picked, pg::Handler(this, &mc_game_8::getQuestion_Func));
    picked->showFrame("OFF");
    qNO = questionNumberFromName(picked->name());
    kit::host_link::logEvent("MT - Select Question " + std::to_string(qNO));
    show(child("pan_bg.quesPanel"), false);
    qNo = picked->prop("no").toInt32();
    if (auto block = get<pg::Clip>("pan_bg.questionBlock_mc")) block->showFrame(qNo);
    ++NoOfQuestAsked;
    dateAnswer_Func();
    askedQuesArr.push_back(qNo);
    QuestionSelected();
    resetQuestionPos_func();
    tweens().delayedCall(kAnswerDelay, guarded(&mc_game_8::showAnswers));
}

// The pan over to the dates.
void mc_game_8::QuestionSelected() {
    auto line = child("xline");
    pg::TweenOptions opts;
    opts.ease = pg::Ease::CircOut;
    opts.onComplete = guarded(&mc_game_8::panComplete);
    tweens().to(child("pan_bg"), kPan, {.x = -((line ? line->x() : 0) + kPanBase)}, std::move(opts));
}

void mc_game_8::panComplete() { show(child("pan_bg.questionBlock_mc"), true); }

void mc_game_8::showAnswers() {
    show(child("pan_bg.questionBlock_mc"), false);
    show(child("answer_mc"), true);
    auto next = child("nextAns_btn");
    show(next, true);
    if (count % 3 != 0) {
        arm(next, pg::Handler(this, &mc_game_8::onNextClicked));
        ++count;
        return;
    }
    count = 1;
    show(next, false);
    auto cont = child("continue_btn");
    show(cont, true);
    arm(cont, pg::Handler(this, &mc_game_8::onContinueClicked));
}

void mc_game_8::onNextClicked() {
    disarm(child("nextAns_btn"), pg::Handler(this, &mc_game_8::onNextClicked));
    ++nextCount;
    dateAnswer_Func();
    showAnswers();
    for (const char* name : {"nextAns_btn", "continue_btn", "answer_mc"})
        if (auto n = child(name)) n->setX(n->x() + kPlaceStep);
}

void mc_game_8::onContinueClicked() {
    placeX(child("nextAns_btn"), kButtonsX);
    placeX(child("continue_btn"), kButtonsX);
    placeX(child("answer_mc"), kBalloonX);
    placeX(child("pan_bg.noReason"), 0);
    disarm(child("continue_btn"), pg::Handler(this, &mc_game_8::onContinueClicked));
    if (NoOfQuestAsked >= totalQuesToAsk) {
        playFrom("DATE_SELECTION");
        return;
    }
    pg::TweenOptions opts;
    opts.ease = pg::Ease::CircOut;
    opts.onComplete = guarded(&mc_game_8::callTween);
    tweens().to(child("pan_bg"), kPan, {.x = 0.0}, std::move(opts));
    visibleAnswer_false();
    show(child("pan_bg.quesPanel"), true);
}

void mc_game_8::visibleAnswer_false() {
    for (const char* name : {"answer_mc", "nextAns_btn", "continue_btn"}) show(child(name), false);
    nextCount = 0;
}

void mc_game_8::dateAnswer_Func() {
    if (nextCount < 0 || nextCount >= int(threeDatesArr.size())) return;
    if (auto balloon = get<pg::Clip>("answer_mc")) balloon->showFrame(answerLabel(threeDatesArr[std::size_t(nextCount)], qNo));
}

}  // namespace meetmuse
