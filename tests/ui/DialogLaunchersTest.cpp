// The two launchers in the real window: what they show, how every way of answering
// reaches the caller once, the preset-name field, the hand-over of the dim layer when a
// dialog is raised from another's answer, and the cases that show nothing.

#include "editor/DialogLaunchers.h"
#include "ui/support/Rendering.h"
#include "ui/support/ShownEditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using QelDialog::ConfirmContent;
using QelDialog::PresetNameContent;

juce::KeyPress keyWith (int code, int modifiers = 0) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }
// Carries the character as well as the key code, because a text field inserts the character.
// keyWith leaves it at 0 and suits keys that type nothing.
juce::KeyPress typed (juce::juce_wchar c) { return juce::KeyPress ((int) c, juce::ModifierKeys(), c); }

class DialogLaunchers : public ShownEditorFixture
{
protected:
    // Returns while the dialog is still open; the answer arrives later through the callback. Tests
    // therefore show first, act on the dialog next and read the answers last.
    void showQuestion (const juce::String& confirm = "Delete", const juce::String& cancel = "Cancel")
    {
        showConfirmDialog (editor.get(), "Delete Preset", "Delete \"Warm Bus\"?", confirm, cancel,
                           [this] (int choice) { answers.push_back (choice); });
    }

    // Answers and names are pushed together, so equal indices belong to the same call. A name is
    // recorded for a cancel too.
    void showNameQuestion (const juce::String& initial = "Warm Bus")
    {
        showPresetNameDialog (editor.get(), "Save Preset", "Name the preset.", initial,
                              [this] (int choice, const juce::String& name) {
                                  answers.push_back (choice);
                                  names.push_back (name);
                              });
    }

    // The keys go to whichever component has the focus. Nothing here checks that they arrive, so a
    // test has to look at the field or the answer afterwards.
    void type (const juce::String& text)
    {
        for (auto c : text)
            events->pressKey (typed (c));
    }

    std::vector<int> answers;
    std::vector<juce::String> names;
};

//==============================================================================
TEST_F (DialogLaunchers, AQuestionIsCentredOverTheWholeWindowAndFadesIn)
{
    showQuestion();
    auto* host = topHost();
    auto* content = topContent<ConfirmContent>();
    ASSERT_NE (host, nullptr);
    ASSERT_NE (content, nullptr);

    EXPECT_EQ (host->getParentComponent(), editor.get());
    // The last child is the front one, so the dialog lies above everything else in the editor.
    EXPECT_EQ (editor->getChildComponent (editor->getNumChildComponents() - 1), host);
    EXPECT_EQ (host->getBounds(), editor->getLocalBounds());
    // Width and position are fixed, while the height is read back from the content. The check is
    // that the host centres whatever height the content chose.
    EXPECT_EQ (content->getBounds(),
               juce::Rectangle<int> ((832 - 480) / 2, (480 - content->getHeight()) / 2, 480, content->getHeight()));
    // The host draws with a look-and-feel owned by its content, which ties the host's drawing to
    // the content's lifetime.
    EXPECT_EQ (&host->getLookAndFeel(), &content->dialogLookAndFeel);
    // Passing true also counts a focused child, so it does not matter here whether the host or
    // something inside it holds the focus.
    EXPECT_TRUE (host->hasKeyboardFocus (true));
    EXPECT_TRUE (editor->isDialogOpen());
    EXPECT_EQ (editor->openDialogCount.load(), 1);

    EXPECT_EQ (content->titleLabel.getText(), "Delete Preset");
    EXPECT_EQ (content->messageLabel.getText(), "Delete \"Warm Bus\"?");
    // The labels are shown in capitals, whatever case the caller passed.
    EXPECT_EQ (content->confirmButton.getButtonText(), "DELETE");
    EXPECT_EQ (content->cancelButton.getButtonText(), "CANCEL");

    EXPECT_EQ (content->getAlpha(), 0.0f);
    // As a multiple of the tick interval, 128 ends exactly on a tick, so the alpha can be compared
    // with the curve at that time: t = 0.512 gives about 0.518.
    runFades (128);   // eight 16 ms ticks
    const auto t = 128.0f / 250.0f;
    EXPECT_NEAR (content->getAlpha(), t * t * (3.0f - 2.0f * t), 1.0f / 255.0f);
    // 278 ms in total, past the end of the 250 ms fade, so the final values can be compared
    // exactly.
    runFades (150);
    EXPECT_EQ (content->getAlpha(), 1.0f);
    EXPECT_EQ (host->getDimLevel(), 1.0f);
    EXPECT_TRUE (answers.empty());
}

struct LabelCase
{
    const char* confirm;
    const char* cancel;
    const char* confirmShown;
    bool cancelShown;
};

class ConfirmDialogLabels : public DialogLaunchers, public ::testing::WithParamInterface<LabelCase> {};

// The two labels are treated differently when empty: confirm falls back to OK, since a dialog
// needs one way to agree, while cancel loses its button.
TEST_P (ConfirmDialogLabels, EmptyLabelsGiveOkAndASingleButton)
{
    const auto& c = GetParam();
    showQuestion (c.confirm, c.cancel);
    auto* content = topContent<ConfirmContent>();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->confirmButton.getButtonText(), c.confirmShown);
    EXPECT_EQ (content->cancelButton.isVisible(), c.cancelShown);
}

// The last case has a confirm label but no cancel label, which shows that hiding the button does
// not depend on the fallback to OK.
INSTANTIATE_TEST_SUITE_P (Labels, ConfirmDialogLabels,
                          ::testing::Values (LabelCase { "", "Cancel", "OK", true }, LabelCase { "", "", "OK", false },
                                             LabelCase { "Overwrite", "", "OVERWRITE", false }));

// The caller's strings are changed and then go out of scope before the labels are read. A dialog
// that kept references to them would show the wrong text or read dead memory. The callback may be
// null.
TEST_F (DialogLaunchers, TheTextsAreCopied)
{
    {
        juce::String title ("Saved"), message ("The preset was saved.");
        showConfirmDialog (editor.get(), title, message, {}, {}, nullptr);
        title = "changed";
        message = "changed";
    }
    auto* content = topContent<ConfirmContent>();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->titleLabel.getText(), "Saved");
    EXPECT_EQ (content->messageLabel.getText(), "The preset was saved.");
}

//==============================================================================
enum class Answer { clickConfirm, clickCancel, escape, ctrlEscape, returnKey, ctrlReturn };

struct AnswerCase
{
    const char* what;
    Answer how;
    int expected;
};

class DialogAnswers : public DialogLaunchers, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P (DialogAnswers, ReachTheCallerAtOnceAndTheHostGoesAfterTheFade)
{
    const auto& c = GetParam();
    showQuestion();
    runFades (300);
    auto* content = topContent<ConfirmContent>();
    ASSERT_NE (content, nullptr);
    // Taken before the answer because topHost() no longer finds this host once it is gone. The
    // pointer goes null on deletion, which is how the checks below see the moment it happens.
    const juce::Component::SafePointer<juce::Component> host (topHost());

    switch (c.how)
    {
        case Answer::clickConfirm: events->click (content->confirmButton); break;
        case Answer::clickCancel: events->click (content->cancelButton); break;
        case Answer::escape: EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::escapeKey))); break;
        case Answer::ctrlEscape:
            EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier)));
            break;
        case Answer::returnKey: EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::returnKey))); break;
        case Answer::ctrlReturn:
            EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier)));
            break;
    }

    // No time has passed since the input, so the answer does not wait for the fade-out.
    EXPECT_EQ (answers, std::vector<int> { c.expected }) << c.what;
    ASSERT_NE (host, nullptr);
    EXPECT_TRUE (topHost()->isClosing()) << c.what;
    EXPECT_FALSE (content->isEnabled()) << c.what;
    // A closing dialog still counts as open; the counter drops when the host is removed.
    EXPECT_EQ (editor->openDialogCount.load(), 1) << c.what;

    // 240 ms is just short of the 250 ms fade, so the host must still exist. The next 20 ms carry
    // it past the end. The content pointer is dead from then on and is not used again.
    runFades (240);
    EXPECT_NE (host, nullptr) << c.what;
    runFades (20);
    EXPECT_EQ (host, nullptr) << c.what;
    EXPECT_EQ (editor->openDialogCount.load(), 0) << c.what;
    EXPECT_EQ (editor->getTopmostDialog(), nullptr) << c.what;
    EXPECT_TRUE (editor->dialogStack.empty()) << c.what;
    EXPECT_EQ (answers.size(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Ways, DialogAnswers,
                          ::testing::Values (AnswerCase { "confirm button", Answer::clickConfirm, 1 },
                                             AnswerCase { "cancel button", Answer::clickCancel, 0 },
                                             AnswerCase { "escape", Answer::escape, 0 },
                                             AnswerCase { "ctrl escape", Answer::ctrlEscape, 0 },
                                             AnswerCase { "return", Answer::returnKey, 1 },
                                             AnswerCase { "ctrl return", Answer::ctrlReturn, 1 }));

// The first input decides. It disables the content and sets the host closing, so a later click
// finds a disabled button and a later key is swallowed.
TEST_F (DialogLaunchers, ADialogAnswersOnceWhateverRacesForIt)
{
    const auto raceFor = [this] (const char* what, auto&& race, std::vector<int> expected) {
        // Each race starts with an empty list, so the expected answers cover that race alone.
        answers.clear();
        showQuestion();
        runFades (300);
        race (*topContent<ConfirmContent>());
        EXPECT_EQ (answers, expected) << what;
        // Lets the fade-out finish before the next race. Otherwise the next question would open on
        // top of one that is still closing.
        runFades (300);
        EXPECT_FALSE (editor->isDialogOpen()) << what;
    };

    raceFor ("double click", [this] (ConfirmContent& c) { events->doubleClick (c.confirmButton); }, { 1 });
    raceFor ("escape, then a click",
             [this] (ConfirmContent& c) {
                 events->pressKey (keyWith (juce::KeyPress::escapeKey));
                 events->click (c.confirmButton);
             },
             { 0 });
    raceFor ("a click, then escape",
             [this] (ConfirmContent& c) {
                 events->click (c.confirmButton);
                 // The late Escape is consumed although it answers nothing; passed on, it could
                 // act on the editor behind.
                 EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::escapeKey)));
             },
             { 1 });
    raceFor ("both buttons",
             [this] (ConfirmContent& c) {
                 events->click (c.cancelButton);
                 events->click (c.confirmButton);
             },
             { 0 });
}

TEST_F (DialogLaunchers, AClickOnTheDimmedWindowAnswersNothingAndMovesNothing)
{
    // Read before the question appears, so it is the value that the press, drag and release below
    // must leave alone.
    const auto before = editor->thresholdKnob.getValue();
    showQuestion();
    runFades (300);

    // The threshold knob lies outside the question, under the dim layer.
    events->press (editor->thresholdKnob);
    events->dragTo (editor->thresholdKnob, { 56.0f, -40.0f });
    events->release();
    // A point near the host's corner, far from the question itself. A click beside a dialog does
    // not dismiss it.
    events->click (*topHost(), { 10.0f, 10.0f });

    EXPECT_EQ (editor->thresholdKnob.getValue(), before);
    EXPECT_TRUE (answers.empty());
    EXPECT_FALSE (topHost()->isClosing());
}

TEST_F (DialogLaunchers, KeysDuringTheFadeOutAreSwallowed)
{
    showQuestion();
    runFades (300);
    // Starts the fade-out. The keys that follow come without any time passing, so the host is
    // still there to catch them.
    events->pressKey (keyWith (juce::KeyPress::escapeKey));
    for (const auto& key : { keyWith (juce::KeyPress::returnKey), typed ('b'), keyWith (juce::KeyPress::escapeKey) })
        EXPECT_TRUE (events->pressKey (key)) << key.getTextDescription();
    // Still the one cancel from the first Escape: neither Return nor the second Escape adds an
    // answer.
    EXPECT_EQ (answers, std::vector<int> { 0 });
    // The active slot is unchanged, a second sign that the keys stopped at the dialog.
    EXPECT_EQ (processor.getActiveSlot(), 0);
}

//==============================================================================
TEST_F (DialogLaunchers, TheNameFieldStartsFocusedWithItsTextSelected)
{
    showNameQuestion ("Warm Bus");
    auto* content = topContent<PresetNameContent>();
    ASSERT_NE (content, nullptr);
    // (832 - 640) / 2 = 96 and (480 - 224) / 2 = 128. No fade has run yet, so placement, focus and
    // selection are ready as soon as the launcher returns.
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (96, 128, 640, 224));
    EXPECT_EQ (&topHost()->getLookAndFeel(), &content->dialogLookAndFeel);
    EXPECT_TRUE (content->textField.hasKeyboardFocus (false));
    // "Warm Bus" has eight characters, so the range 0 to 8 is the whole text.
    EXPECT_EQ (content->textField.getHighlightedRegion(), juce::Range<int> (0, 8));
    EXPECT_EQ (content->acceptButton.getButtonText(), "SAVE");

    // Typing replaces the whole name.
    type ("Bus 2");
    EXPECT_EQ (content->textField.getText(), "Bus 2");
    EXPECT_TRUE (answers.empty());
}

// A question is cancelled by Escape because its host gets the key; with the focus in the name
// field the dialog stays as it is.
TEST_F (DialogLaunchers, EscapeInTheNameFieldNeitherClosesNorAnswers)
{
    showNameQuestion();
    runFades (300);
    auto* content = topContent<PresetNameContent>();
    ASSERT_TRUE (content->textField.hasKeyboardFocus (false));

    events->pressKey (keyWith (juce::KeyPress::escapeKey));
    // Long enough for a complete fade-out: had the key started a close, the host would be gone by
    // now.
    runFades (300);
    EXPECT_TRUE (answers.empty());
    // Stops the test here if the dialog is gone, since the next lines use the host and its
    // content.
    ASSERT_NE (topHost(), nullptr);
    EXPECT_FALSE (topHost()->isClosing());
    EXPECT_EQ (content->textField.getText(), "Warm Bus");
}

TEST_F (DialogLaunchers, ReturnInTheNameFieldSavesTheTypedName)
{
    showNameQuestion();
    runFades (300);
    type ("Bus 2");
    EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::returnKey)));
    EXPECT_EQ (answers, std::vector<int> { 1 });
    // The name comes from the field at the time of the answer, not from the initial text given to
    // the launcher.
    EXPECT_EQ (names, std::vector<juce::String> { "Bus 2" });

    // The content is disabled now: SAVE does nothing more.
    events->click (topContent<PresetNameContent>()->acceptButton);
    // The click above needs the dialog to be still fading out; after this wait its content no
    // longer exists.
    runFades (300);
    EXPECT_EQ (answers.size(), 1u);
    EXPECT_FALSE (editor->isDialogOpen());
}

TEST_F (DialogLaunchers, TheNameButtonsAnswerWithTheFieldsText)
{
    for (const auto& [button, expected] : { std::pair { "save", 1 }, std::pair { "cancel", 0 } })
    {
        answers.clear();
        names.clear();
        showNameQuestion ("Warm Bus");
        auto* content = topContent<PresetNameContent>();
        // Clicked before any fade has run: the buttons work from the moment the dialog is shown,
        // even while its content is transparent.
        events->click (juce::String (button) == "save" ? content->acceptButton : content->cancelButton);
        EXPECT_EQ (answers, std::vector<int> { expected }) << button;
        // Cancel hands over the text too, so a caller must look at the choice before using the
        // name.
        EXPECT_EQ (names, std::vector<juce::String> { "Warm Bus" }) << button;
        // Removes this dialog before the loop shows the next one, so that topContent finds the new
        // dialog alone.
        runFades (300);
    }
}

//==============================================================================
TEST_F (DialogLaunchers, AQuestionFromAnAnswerTakesTheDimOverAtTheClosingOnesLevel)
{
    // Filled in by the callback below, which captures it by reference. That holds because the
    // first dialog is answered while this test is still running.
    QelDialog::EmbeddedDialogHost* second = nullptr;
    showConfirmDialog (editor.get(), "Overwrite", "Overwrite it?", "Overwrite", "Cancel", [&] (int) {
        showConfirmDialog (editor.get(), "Saved", "Saved.", {}, {}, [this] (int choice) { answers.push_back (choice); });
        // The new dialog is on top as soon as it is shown, so topHost() already returns it and no
        // longer the one being answered.
        second = topHost();
    });
    runFades (300);
    const juce::Component::SafePointer<QelDialog::EmbeddedDialogHost> first (topHost());

    events->click (topContent<ConfirmContent>()->confirmButton);
    ASSERT_NE (second, nullptr);
    ASSERT_NE (second, first.getComponent());
    // The callback opened the second dialog inside the click, so both exist now: the first closing
    // and without the dim, the second holding it at full level although its own fade-in has barely
    // begun.
    EXPECT_TRUE (first->isClosing());
    EXPECT_FALSE (first->isDimming());
    EXPECT_TRUE (second->isDimming());
    EXPECT_EQ (second->getDimLevel(), 1.0f);
    // Both are counted while they overlap; the count returns to 1 when the first has faded out.
    EXPECT_EQ (editor->openDialogCount.load(), 2);
    EXPECT_EQ (editor->getTopmostDialog(), second);

    runFades (300);
    EXPECT_EQ (first, nullptr);
    EXPECT_EQ (editor->openDialogCount.load(), 1);
    EXPECT_EQ (editor->getTopmostDialog(), second);
    EXPECT_EQ (second->getDimLevel(), 1.0f);
    EXPECT_EQ (second->getContent()->getAlpha(), 1.0f);
    // The focus must be with the second dialog after the first is deleted, or the Return below
    // would not reach it.
    EXPECT_TRUE (second->hasKeyboardFocus (true));

    // The message answers Return in its turn.
    EXPECT_TRUE (events->pressKey (keyWith (juce::KeyPress::returnKey)));
    // One entry, from the second dialog: the first one's callback records nothing.
    EXPECT_EQ (answers, std::vector<int> { 1 });
}

TEST_F (DialogLaunchers, AtFullDimTheWindowBehindIsDarkenedBy140)
{
    showQuestion();
    runFades (300);
    // Renders the host without the editor behind it, so the alpha read below is that of the dim
    // layer itself. The point lies left of the question, which starts at x 176.
    const auto image = renderComponent (*topHost());
    EXPECT_EQ (image.getPixelAt (4, 470).getAlpha(), 140);
    EXPECT_EQ (image.getPixelAt (4, 470).getRed(), 0);
}

//==============================================================================
TEST_F (DialogLaunchers, WithoutAnEditorOrAContentNothingIsShown)
{
    const auto children = editor->getNumChildComponents();
    int forwarded = 0, wired = 0;

    showConfirmDialog (nullptr, "Title", "Message", {}, {}, [&] (int) { ++forwarded; });
    showPresetNameDialog (nullptr, "Title", "Message", "Name", [&] (int, const juce::String&) { ++forwarded; });
    // The factory runs but returns no content. Then the wiring must not be called either, as it
    // would get a null content to work on.
    showConfirmContentModal (
        editor.get(), [] { return std::unique_ptr<ConfirmContent>(); },
        [&] (ConfirmContent*, juce::Component*, DialogResultFunction) { ++wired; },
        [&] (ConfirmContent*, int) { ++forwarded; });

    // Compared with the count from before the calls, so a host left behind in the editor would
    // show up even if it were not registered as open.
    EXPECT_EQ (editor->getNumChildComponents(), children);
    EXPECT_FALSE (editor->isDialogOpen());
    EXPECT_EQ (wired, 0);
    EXPECT_EQ (forwarded, 0);
}

TEST_F (DialogLaunchers, AMissingFactoryShowsNothingInsteadOfThrowing)
{
#if JUCE_DEBUG
    GTEST_SKIP() << "a missing factory is a programming error and asserts in a debug build";
#else
    int forwarded = 0;
    // Calling an empty std::function throws std::bad_function_call, so the launcher has to test
    // the factory before using it.
    EXPECT_NO_THROW (showPresetNameContentModal (editor.get(), nullptr, wirePresetNameButtons,
                                                 [&] (PresetNameContent*, int) { ++forwarded; }));
    EXPECT_FALSE (editor->isDialogOpen());
    EXPECT_EQ (forwarded, 0);
#endif
}

// Each wiring function is called once without a content and once without a host. Either gap must
// stop it before it changes the side that is there.
TEST_F (DialogLaunchers, WiringWithoutAContentOrAHostDoesNothing)
{
    int results = 0;
    const DialogResultFunction count = [&] (int) { ++results; };
    ConfirmContent confirm ("Title", "Message", {}, {});
    PresetNameContent name ("Title", "Message", "Name");
    juce::Component host;

    wireConfirmButtons (nullptr, &host, count);
    wireConfirmButtons (&confirm, nullptr, count);
    wirePresetNameButtons (nullptr, &host, count);
    wirePresetNameButtons (&name, nullptr, count);
    // Empty callbacks show that the contents were left unwired when the host was missing.
    EXPECT_EQ (confirm.confirmButton.onClick, nullptr);
    EXPECT_EQ (name.onSubmit, nullptr);
    // Wiring that went ahead without a content might have altered the host; it must still use the
    // default look-and-feel.
    EXPECT_EQ (&host.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    EXPECT_EQ (results, 0);
}

TEST_F (DialogLaunchers, ClosingTheWindowWithADialogOpenCallsNoCallback)
{
    DialogResultFunction keptAnswer;
    showConfirmContentModal (
        editor.get(), [] { return std::make_unique<ConfirmContent> ("Title", "Message", "OK", "Cancel"); },
        [&] (ConfirmContent* content, juce::Component* host, DialogResultFunction result) {
            // Copied before the move in the next line, which may leave the parameter empty. The
            // copy outlives the dialog and is called at the end of the test.
            keptAnswer = result;
            wireConfirmButtons (content, host, std::move (result));
        },
        [this] (ConfirmContent*, int choice) { answers.push_back (choice); });
    // Puts a second dialog on top, so the window is closed over two open ones, the upper still
    // fading in at 100 ms.
    showQuestion();
    runFades (100);
    // Both pointers are taken before closeWindow(), because topHost() relies on the editor that
    // goes away with it.
    const juce::Component::SafePointer<juce::Component> host (topHost());
    const juce::Component::SafePointer<juce::Component> content (topHost()->getContent());

    closeWindow();
    EXPECT_EQ (host, nullptr);
    EXPECT_EQ (content, nullptr);
    // Being destroyed is not an answer: neither dialog may report a cancel on the way out.
    EXPECT_TRUE (answers.empty());

    // An answer that comes afterwards finds nothing to answer for.
    keptAnswer (1);
    // Gives anything the late answer may have posted to the message queue a chance to run before
    // the last check.
    pumpMessages (50);
    EXPECT_TRUE (answers.empty());
}
} // namespace
