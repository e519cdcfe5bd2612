#pragma once
// The whole game: one timeline clip with a title, an information screen with the draw of three
// dates, the interview (five of ten questions, each answered by the three dates in turn), the
// answer grid with the choice of a date, the reveal with Yes or No, and the two end screens.
// Every section plays from its label to its script frame, whose script stops it there.
//
// Timing runs on the module's own tween engine (tweens and one delayed call per question) and
// on the clip's frames; the game keeps no score and saves nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pg/base/geom.hpp"
#include "pg/display/clip.hpp"

namespace pg {
class Tweens;
}

namespace meetmuse {

class DocumentClass_MT8;

class mc_game_8 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "mc_game_8";
    static constexpr const char* kTitleMusic = "IntroSound_MT8";
    static constexpr const char* kGameMusic = "Meetmuse_snd_MT8";

    // Script frames of the sections, in their order.
    static constexpr int kTitleFrame = 1, kInfoFrame = 9, kQuestionFrame = 13, kSelectionFrame = 17,
                         kRevealFrame = 21, kWinFrame = 25, kLoseFrame = 29;

    // Slide of one entry, pan of the background, and the wait from a pick to its answers (s).
    static constexpr double kEntrySlide = 0.25, kPan = 2, kAnswerDelay = 5, kChooseFade = 1;
    // Places of the answer balloon and its buttons for date place 1; each later date is further right.
    static constexpr double kBalloonX = 320, kButtonsX = 293, kPlaceStep = 200;
    static constexpr double kPanBase = 1024;
    static constexpr double kChooseDimmed = 0.4;

    mc_game_8();

    // ---- the draw (every entry into "INFO")
    std::vector<std::string> datesArr;       // what is left to draw from
    std::vector<std::string> charNumber;     // the cast in order: entry n - 1 is date number n
    std::vector<std::string> threeDatesArr;  // entry k - 1 is the date at place k

    // ---- the interview
    int totalQuestions = 0;
    int totalQuesToAsk = 0;
    int NoOfQuestAsked = 0;
    std::vector<int> askedQuesArr;   // in asking order
    int qNo = 0;                     // the question being answered (the entry's `no`)
    int qNO = 0;                     // the same, read from the entry's name
    int qcount = 0;                  // entries slid in during the current slide
    int count = 1;                   // answer step of the current question: 1, 2, 3
    int nextCount = 0;               // place - 1 of the date whose answer shows
    double questionPanLimit = 0;

    // ---- the choice
    std::weak_ptr<pg::Clip> finalDate;   // the picked figure (`innerFirst` of a date clip)
    int revealNo = 0;                    // the chosen date's number, 1..9

private:
    pg::Tweens& tweens();
    DocumentClass_MT8* root();
    void sendToHost(const char* event);
    // Runs fn later only while this clip lives.
    std::function<void()> guarded(void (mc_game_8::*member)());

    // sections (sections.cpp)
    void titleFrame();
    void onClick();
    void infoFrame();
    void showInstruct_Func();
    void hideInstruct_Func();
    void toggleInstruct_Func();
    bool instructTapped_ = false;   // the panel was opened by a tap, which a second tap closes
    void winFrame();
    void loseFrame();
    void onGameWin();
    void onGameLose();

    // interview (interview.cpp)
    void questionFrame();
    void initVar();
    void initLevel();
    void displayDates_Func();
    void questionPanning_func();
    void callTween();
    void resetQuestionPos_func();
    void initQuestion();
    void getQuestion_Func(pg::Event& e);
    void QuestionSelected();
    void panComplete();
    void showAnswers();
    void onNextClicked();
    void onContinueClicked();
    void visibleAnswer_false();
    void dateAnswer_Func();
    std::shared_ptr<pg::Clip> entry(int n);
    std::vector<pg::Point> entryStarts_;

    // choice and reveal (choice.cpp)
    void selectionFrame();
    void displayFinalDates_Func();
    void displayAllQuestion();
    void hideAllAnswer_Func();
    void activateRevealDate_func();
    void deactivateRevealDate_func();
    void showAnswer_Func(pg::Event& e);
    void onChooseClicked();
    void revealFrame();
    void gameDicision_Func(pg::Event& e);
    void disarmDecision();
};

}  // namespace meetmuse
