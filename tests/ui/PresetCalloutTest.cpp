/*
 * Builds the preset menu's content from hand-made rows and checks its height, scrolling, pixels,
 * clicks, folds and wheel. Small builders turn paths into rows, and the fixture's make() wraps
 * them in a content whose choices and closing append words to `calls`, so a test compares one
 * ordered list. Tests with mouse or keys put the content in a DesktopWindow first; tests of looks
 * render it straight to an image. Row numbers count visible rows, so they shift as soon as a
 * section is folded.
 */
#include "processor/PresetLibrary.h"
#include "ui/Palette.h"
#include "ui/PresetCalloutContent.h"
#include "ui/TransparentCalloutLaf.h"
#include "rig/MessagePump.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
using QelDialog::PresetCalloutContent;
using Rows = std::vector<PresetMenuRow>;

constexpr int rowH = PresetCalloutContent::rowHeight;
constexpr int menuWidth = 400;

// The name serves as the path and, in capitals, as the label: header ("User") carries "User" and
// shows "USER". The fold maps below are keyed by the first form.
PresetMenuRow header (const juce::String& name) { return { PresetMenuRow::header, name, name.toUpperCase(), false, false }; }

// The label is what follows the last slash, so "Factory/Smooth" shows "Smooth". A path without a
// slash, such as "Loose", is its own label, because fromLastOccurrenceOf returns the whole text
// when it finds nothing. The last flag is true just for paths that start with "Factory/".
PresetMenuRow preset (const juce::String& path, bool current = false)
{
    return { PresetMenuRow::preset, path, path.fromLastOccurrenceOf ("/", false, false), current, path.startsWith ("Factory/") };
}

// Call this after the sections are in place, since the three rows go to the end: in smallMenu()
// they become rows 6, 7 and 8.
void addActions (Rows& rows)
{
    rows.push_back ({ PresetMenuRow::separator, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::saveRow, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::deleteRow, {}, {}, false, false });
}

/** The menu of the examples: FACTORY with three presets, USER with one, the actions. */
Rows smallMenu (const juce::String& current = "Factory/Smooth")
{
    // `current` is compared with the full path, so at most one row is marked: row 2 for the
    // default argument, row 5 for "User/my". A path that matches no row gives a menu without a
    // current preset.
    Rows rows { header ("Factory") };
    for (const auto* name : { "Default", "Smooth", "Sticky" })
        rows.push_back (preset ("Factory/" + juce::String (name), current == "Factory/" + juce::String (name)));
    rows.push_back (header ("User"));
    rows.push_back (preset ("User/my", current == "User/my"));
    addActions (rows);
    return rows;
}

/** `sections` headers of `perSection` presets each, then the actions. */
Rows longMenu (int sections, int perSection, const juce::String& current = {})
{
    // A section takes perSection + 1 rows. longMenu (3, 12) has its headers at rows 0, 13 and 26
    // and the actions at 39 to 41, 42 rows in all.
    Rows rows;
    for (int s = 0; s < sections; ++s)
    {
        // Sections are named by letter, A for 0, B for 1 and so on, which gives sensible names for
        // up to 26 of them.
        const auto name = juce::String::charToString ((juce::juce_wchar) ('A' + s));
        rows.push_back (header (name));
        for (int p = 1; p <= perSection; ++p)
        {
            const auto path = name + "/P" + juce::String (p);
            rows.push_back (preset (path, path == current));
        }
    }
    addActions (rows);
    return rows;
}

/** Plain presets without headers, the current one at `currentRow`. */
Rows flatMenu (int count, int currentRow)
{
    // A `currentRow` outside 0 to count - 1, such as the -1 used below, leaves every row unmarked.
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.push_back (preset ("User/P" + juce::String (i), i == currentRow));
    return rows;
}

class PresetCallout : public WindowTest
{
protected:
    // What the content reported, in the order it came, so that a test sees both the choice and
    // that closing followed it.
    std::vector<juce::String> calls;

    // The callbacks hold `this`, so the content must not outlive the fixture; a local in the test
    // body meets that. `folds` is weak: the caller keeps the map alive, and with the default empty
    // pointer the content has to manage its folds by itself.
    std::unique_ptr<PresetCalloutContent> make (Rows rows, bool deleteEnabled = true,
                                                std::weak_ptr<PresetSectionFolds> folds = {})
    {
        auto content = std::make_unique<PresetCalloutContent> (
            std::move (rows), [this] (const juce::String& path) { calls.push_back ("preset " + path); },
            [this] { calls.push_back ("save"); }, [this] { calls.push_back ("delete"); }, deleteEnabled,
            std::move (folds), [this] { calls.push_back ("close"); });
        // The content has already chosen its height from its rows, so that is passed back
        // unchanged and just the width is supplied, as the opener of the menu would do.
        content->setSize (menuWidth, content->getHeight());
        return content;
    }

    // The division rounds down, so a row that is partly scrolled out still counts as the top one.
    static int topRow (PresetCalloutContent& content)
    {
        return content.presetListBox.getViewport()->getViewPositionY() / rowH;
    }

    /** The middle of visible row `row`, in the list's coordinates. */
    static juce::Point<float> rowPoint (PresetCalloutContent& content, int row, float x = 120.0f)
    {
        // Row positions are measured from the start of the whole list, so the scrolled distance
        // comes off. With rows of 28 pixels and the view at row 8, row 13 gives 13 * 28 + 14 - 224
        // = 154. A row scrolled out of view gives a point outside the list.
        const auto viewY = content.presetListBox.getViewport()->getViewPositionY();
        return { x, (float) (row * rowH + rowH / 2 - viewY) };
    }

    // Kinds as plain numbers make a fold readable as one line: 0 is a header, 1 a preset, 2 the
    // separator, 3 save and 4 delete.
    static std::vector<int> visibleKinds (const PresetCalloutContent& content)
    {
        std::vector<int> kinds;
        for (const auto& r : content.visibleRows)
            kinds.push_back (r.kind);
        return kinds;
    }
};

//============================================================================== size
struct SizeCase
{
    const char* what;
    Rows rows;
    // The height of the whole content, with the margin of 4 pixels above and below the list
    // included.
    int expectedHeight;
};

class PresetCalloutSize : public PresetCallout, public testing::WithParamInterface<SizeCase> {};

TEST_P (PresetCalloutSize, FollowsTheVisibleRowsWithinLimits)
{
    auto content = make (GetParam().rows);
    // No fold map is given, so all sections start open and every row passed in has to be visible.
    EXPECT_EQ (content->getNumRows(), (int) GetParam().rows.size()) << GetParam().what;
    EXPECT_EQ (content->getHeight(), GetParam().expectedHeight) << GetParam().what;
    EXPECT_EQ (content->presetListBox.getBounds(),
               juce::Rectangle<int> (4, 4, menuWidth - 8, GetParam().expectedHeight - 8)) << GetParam().what;
}

Rows onlyActions()
{
    Rows rows;
    addActions (rows);
    return rows;
}

// The heights follow from rows of 28 pixels plus 8 for the margins. Three actions give 3 * 28 + 8
// = 92. Two rows would give 64 and none would give 8, but both stop at the lower limit of 84.
// Fourteen rows reach the upper limit exactly, 14 * 28 + 8 = 400, and thirty rows stay there and
// scroll.
INSTANTIATE_TEST_SUITE_P (Rows, PresetCalloutSize,
                          testing::Values (SizeCase { "two sections", smallMenu(), 9 * rowH + 8 },
                                           SizeCase { "thirty rows", flatMenu (30, -1), 400 },
                                           SizeCase { "fourteen rows", flatMenu (14, -1), 400 },
                                           SizeCase { "only the actions", onlyActions(), 92 },
                                           SizeCase { "two rows", flatMenu (2, -1), 84 },
                                           SizeCase { "nothing", {}, 84 }));

//============================================================================== scrolling to the current preset
struct CurrentRowCase
{
    int rows;
    int currentRow;
    int expectedTopRow;
};

class PresetCalloutCurrentRow : public PresetCallout, public testing::WithParamInterface<CurrentRowCase> {};

TEST_P (PresetCalloutCurrentRow, OpensWithTheCurrentPresetSecondFromTheTopAsFarAsTheListScrolls)
{
    const auto& c = GetParam();
    auto content = make (flatMenu (c.rows, c.currentRow));

    // The expected top row is currentRow - 1, held between 0 and rows - 14. Row 5 of 30 gives 4,
    // row 0 gives 0 and not -1, and ten rows fit without scrolling, so row 8 gives 0.
    EXPECT_EQ (topRow (*content), c.expectedTopRow);
    EXPECT_EQ (content->presetListBox.getSelectedRow(), c.currentRow);
    // Whatever the clamping did, the current row must be in view: row 29 with row 16 on top is the
    // fourteenth and last row shown.
    EXPECT_LT (c.currentRow - topRow (*content), PresetCalloutContent::mostRowsShown);
}

// 30 rows in a list 14 rows high scroll 16 rows at the most: JUCE clamps the view, so
// the current preset at row 20 leaves row 16 (not 19) at the top.
INSTANTIATE_TEST_SUITE_P (Lists, PresetCalloutCurrentRow,
                          testing::Values (CurrentRowCase { 30, 20, 16 }, CurrentRowCase { 30, 5, 4 },
                                           CurrentRowCase { 30, 0, 0 }, CurrentRowCase { 30, 29, 16 },
                                           CurrentRowCase { 10, 8, 0 }));

//============================================================================== painting
juce::Colour panelPixel (const juce::Image& image, int x, int y) { return pixelAt (image, x, y); }

// Counts pixels within a tolerance of 60 from white, wide enough to catch the softened edges of
// text and icons as well as their solid parts.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    return countPixelsNear (image, area, juce::Colours::white, 60);
}

/** Row `row` of the content's image (no scrolling): its area in content coordinates. */
juce::Rectangle<int> rowArea (const PresetCalloutContent& content, int row)
{
    // The 4 is the list's offset inside the content. The result holds just while the list is
    // unscrolled, so the tests that use it keep to menus of fewer than fourteen rows.
    return { 4, 4 + row * rowH, content.presetListBox.getWidth(), rowH };
}

TEST_F (PresetCallout, DrawsEachKindOfRow)
{
    // Delete is disabled here, so that a single image shows the current, the selected and the
    // inactive look side by side.
    auto content = make (smallMenu ("Factory/Smooth"), false);
    // Rows: 0 FACTORY, 1 Default, 2 Smooth (current), 3 Sticky, 4 USER, 5 my, 6 separator, 7 save, 8 delete.
    content->presetListBox.selectRow (7);
    const auto image = renderComponent (*content);
    keepForLooking (image, "preset-callout-rows");

    // The sample lies 16 pixels in from the list's right edge, well away from the check mark and
    // the start of the labels, so on a preset or action row it meets the bare fill. On a header it
    // would fall on the folder icon.
    const auto fillPoint = [&] (int row) { return rowArea (*content, row).getCentre().withX (4 + content->presetListBox.getWidth() - 16); };
    EXPECT_TRUE (pixelNear (image, fillPoint (2).x, fillPoint (2).y, Palette::background)) << "current preset filled";
    EXPECT_TRUE (pixelNear (image, fillPoint (7).x, fillPoint (7).y, Palette::background)) << "selected save row filled";
    EXPECT_GT (colourDistance (panelPixel (image, fillPoint (3).x, fillPoint (3).y), Palette::background), 20) << "other preset";
    EXPECT_GT (colourDistance (panelPixel (image, fillPoint (1).x, fillPoint (1).y), Palette::background), 20) << "other preset";

    // The check mark only on the current row.
    const auto checkArea = [&] (int row) { return juce::Rectangle<int> (4 + 12, 4 + row * rowH + 6, 12, rowH - 12); };
    // A handful of bright pixels is enough for the mark. The same area of row 1 must have none,
    // which also shows that labels do not reach into the column.
    EXPECT_GT (brightPixels (image, checkArea (2)), 8);
    EXPECT_EQ (brightPixels (image, checkArea (1)), 0);

    // Texts in white, the inactive delete row's in the background colour.
    for (const auto row : { 0, 1, 3, 4, 5, 7 })
        EXPECT_GT (brightPixels (image, rowArea (*content, row).withTrimmedRight (40)), 20) << "row " << row;
    // Without this, a delete row that was still drawn in white would pass the next check on the
    // strength of its edges alone.
    EXPECT_EQ (brightPixels (image, rowArea (*content, 8)), 0);
    EXPECT_GT (countPixelsNear (image, rowArea (*content, 8), Palette::background, 30), 20);

    // The separator: a black line across the middle of its row.
    const auto separator = rowArea (*content, 6);
    // A row has an even height, so its middle falls between two pixel rows and the line may be
    // drawn on either. Row 6 starts at 172, so pixel rows 185 and 186 are read and the darker one
    // counts.
    const auto lineY = separator.getY() + rowH / 2;
    const auto darkest = juce::jmin (panelPixel (image, separator.getCentreX(), lineY).getBrightness(),
                                     panelPixel (image, separator.getCentreX(), lineY - 1).getBrightness());
    // The comparison is with the panel six pixels higher and not with a fixed colour, so the
    // panel's own shade does not matter.
    EXPECT_LT (darkest, panelPixel (image, separator.getCentreX(), lineY - 6).getBrightness() - 0.1f);
    EXPECT_EQ (brightPixels (image, separator), 0);
}

TEST_F (PresetCallout, AnActiveDeleteRowIsWhiteAndFilledWhenSelected)
{
    auto content = make (smallMenu(), true);
    // Row 8 is the delete row and not the current preset, so its fill can come from the selection
    // alone.
    content->presetListBox.selectRow (8);
    const auto image = renderComponent (*content);
    const auto row = rowArea (*content, 8);

    EXPECT_GT (brightPixels (image, row), 20);
    EXPECT_TRUE (pixelNear (image, row.getRight() - 16, row.getCentreY(), Palette::background));
}

TEST_F (PresetCallout, FolderIconsAreDimmerForFoldedSections)
{
    // The entry must be in the map before make(), since the content takes the folds over while it
    // is being built. With "User" folded its one preset disappears, and 9 rows become 8.
    auto folds = std::make_shared<PresetSectionFolds>();
    (*folds)["User"] = false;
    auto content = make (smallMenu(), true, folds);
    // Rows: 0 FACTORY, 1-3 presets, 4 USER (folded), 5-7 actions.
    ASSERT_EQ (content->getNumRows(), 8);
    const auto image = renderComponent (*content);

    const auto iconArea = [&] (int row)
    {
        // The icon's box sits near the right edge: the list is 392 wide, so it runs from x = 366
        // to 386 and leaves 6 pixels free above and below.
        const auto tw = content->presetListBox.getWidth() - 20;
        return juce::Rectangle<int> (4 + tw - 10, 4 + row * rowH + 6, 20, rowH - 12);
    };
    // An average over the box is compared, not single pixels, so the test depends on how strong
    // the icon is and not on its exact shape.
    const auto unfolded = averageColour (image, iconArea (0));
    const auto folded = averageColour (image, iconArea (4));
    EXPECT_GT (unfolded.getBrightness(), folded.getBrightness() + 0.03f);
    // The folded icon is dim but still there: its box is brighter than an equal box of bare panel
    // 60 pixels to the left.
    EXPECT_GT (folded.getBrightness(), averageColour (image, iconArea (4).translated (-60, 0)).getBrightness());
}

TEST_F (PresetCallout, HoverFollowsTheMouseAndLeavesWithIt)
{
    auto content = make (smallMenu ("User/my"));
    // Taken before any mouse event, this image is the reference for the hover colour and for rows
    // that must look untouched.
    const auto before = renderComponent (*content);
    DesktopWindow window (*content);
    InputEvents events (window);

    events.moveTo (content->presetListBox, rowPoint (*content, 1));
    EXPECT_EQ (content->presetListBox.getHoverRow(), 1);
    events.moveTo (content->presetListBox, rowPoint (*content, 3));
    EXPECT_EQ (content->presetListBox.getHoverRow(), 3);

    const auto hovered = renderComponent (*content);
    const auto spot = rowArea (*content, 3).getCentre().withX (4 + content->presetListBox.getWidth() - 16);
    // The hover colour is blended over the pixel that was there before, with an alpha of 217 out
    // of 255, so the expected value follows the panel underneath.
    const auto expected = pixelAt (before, spot.x, spot.y).overlaidWith (Palette::rowTextMuted.withAlpha ((juce::uint8) 217));
    EXPECT_TRUE (pixelNear (hovered, spot.x, spot.y, expected, 3));
    // Row 1 was hovered first and must have gone back to its old look when the mouse moved on to
    // row 3.
    const auto other = rowArea (*content, 1).getCentre().withX (spot.x);
    EXPECT_TRUE (pixelNear (hovered, other.x, other.y, pixelAt (before, other.x, other.y)));

    // A header and the inactive fill rules: hovering the separator draws nothing.
    events.moveTo (content->presetListBox, rowPoint (*content, 6));
    // The hover row is tracked for the separator too; it is the drawing that leaves it out. The
    // image then equals the first one, so the hover on row 3 has also been cleared.
    EXPECT_EQ (content->presetListBox.getHoverRow(), 6);
    EXPECT_TRUE (imagesNear (renderComponent (*content), before, 2, 0));

    events.leaveWindow();
    EXPECT_EQ (content->presetListBox.getHoverRow(), -1);
}

//============================================================================== the factory warning
class ScopedSyncFailure
{
public:
    // exchange() sets the shared flag and hands back the old value in one step. Declare this
    // before the content: the flag is then set when the content is built, and it is restored after
    // the content has gone, even if an ASSERT leaves the test early.
    explicit ScopedSyncFailure (bool failed) : previous (shippedPresetSyncFailed.exchange (failed)) {}
    ~ScopedSyncFailure() { shippedPresetSyncFailed.store (previous); }

private:
    bool previous;
};

TEST_F (PresetCallout, TheFactoryWarningSitsAboveTheList)
{
    const ScopedSyncFailure failed (true);
    auto content = make (smallMenu());
    // The inner area without the margins: 392 wide and, for nine rows, 252 high. Label and list
    // share exactly this height.
    const auto w = menuWidth - 8, h = content->getHeight() - 8;

    ASSERT_EQ (content->warningLabel.getParentComponent(), content.get());
    EXPECT_TRUE (content->warningLabel.isVisible());
    EXPECT_EQ (content->warningLabel.getText(), PresetCalloutContent::warningText);
    EXPECT_EQ (content->warningLabel.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ (content->warningLabel.getFont().getHeight(), 14.0f);

    const auto labelHeight = juce::jmin (h, juce::jmin (content->warningLabel.getTextHeightForWidth (w), h / 2));
    // More than one line of the 14 point font, so the text really wraps at this width.
    EXPECT_GT (labelHeight, 14);
    EXPECT_EQ (content->warningLabel.getBounds(), juce::Rectangle<int> (4, 4, w, labelHeight));
    EXPECT_EQ (content->presetListBox.getBounds(), juce::Rectangle<int> (4, 4 + labelHeight, w, h - labelHeight));

    // In a short menu the label takes half of the inner height at the most.
    content->setSize (menuWidth, 60);
    // 60 less the margins leaves 52, and half of that is 26. The list gets the other 26 and starts
    // at 4 + 26 = 30.
    EXPECT_EQ (content->warningLabel.getHeight(), 26);
    EXPECT_EQ (content->presetListBox.getBounds(), juce::Rectangle<int> (4, 30, w, 26));
    keepForLooking (renderComponent (*content), "preset-callout-warning");
}

TEST_F (PresetCallout, WithoutASyncFailureThereIsNoWarning)
{
    // Set to false explicitly, so the result does not depend on what ran earlier in the same
    // process.
    const ScopedSyncFailure failed (false);
    auto content = make (smallMenu());
    EXPECT_FALSE (content->warningLabel.isVisible());
    EXPECT_EQ (content->presetListBox.getBounds(), juce::Rectangle<int> (4, 4, menuWidth - 8, content->getHeight() - 8));
}
//============================================================================== clicks
struct ClickCase
{
    const char* what;
    int row;
    bool deleteEnabled;
    // In order of arrival: the choice comes before "close". An empty list means that the menu also
    // stays open.
    std::vector<juce::String> expectedCalls;
};

class PresetCalloutClicks : public PresetCallout, public testing::WithParamInterface<ClickCase> {};

TEST_P (PresetCalloutClicks, ReportTheChoiceThenClose)
{
    const auto& c = GetParam();
    // "User/my" is current, which makes row 5 both the current and the selected row; a click on it
    // must still report the choice.
    auto content = make (smallMenu ("User/my"), c.deleteEnabled);
    DesktopWindow window (*content);
    InputEvents events (window);

    events.click (content->presetListBox, rowPoint (*content, c.row));
    EXPECT_EQ (calls, c.expectedCalls) << c.what;
}

// The inactive delete row closes the menu without reporting "delete", whereas the separator and
// headers report nothing at all.
INSTANTIATE_TEST_SUITE_P (
    Rows, PresetCalloutClicks,
    testing::Values (ClickCase { "a preset", 3, true, { "preset Factory/Sticky", "close" } },
                     ClickCase { "the current preset", 5, true, { "preset User/my", "close" } },
                     ClickCase { "save", 7, false, { "save", "close" } },
                     ClickCase { "active delete", 8, true, { "delete", "close" } },
                     ClickCase { "inactive delete", 8, false, { "close" } },
                     ClickCase { "the separator", 6, true, {} },
                     ClickCase { "a header", 4, true, {} },
                     ClickCase { "below the last row", 20, true, {} }));

TEST_F (PresetCallout, HeaderAndSeparatorClicksLeaveNoRowSelected)
{
    auto content = make (smallMenu ("User/my"));
    DesktopWindow window (*content);
    InputEvents events (window);
    ASSERT_EQ (content->presetListBox.getSelectedRow(), 5);

    // The click first selects the row in the list box, so the content has to take that selection
    // back. The former selection of row 5 is not restored.
    events.click (content->presetListBox, rowPoint (*content, 6));
    EXPECT_EQ (content->presetListBox.getNumSelectedRows(), 0);

    events.click (content->presetListBox, rowPoint (*content, 4));
    EXPECT_EQ (content->presetListBox.getNumSelectedRows(), 0);
    // The header click has also folded USER, so its preset, the former selection, is no longer
    // among the rows.
    EXPECT_EQ (visibleKinds (*content), (std::vector<int> { 0, 1, 1, 1, 0, 2, 3, 4 }));
}

TEST_F (PresetCallout, ACallbackThatDeletesTheMenuEndsTheClick)
{
    std::unique_ptr<PresetCalloutContent> content;
    auto closes = 0;
    juce::String chosen;
    // The preset callback destroys the content while the click is still being handled. Nothing may
    // touch the content after that, which is why the close callback must not be reached.
    content = std::make_unique<PresetCalloutContent> (
        smallMenu(), [&] (const juce::String& path) { chosen = path; content.reset(); }, [] {}, [] {}, true,
        std::weak_ptr<PresetSectionFolds>(), [&] { ++closes; });
    content->setSize (menuWidth, content->getHeight());
    // The window holds this component and not the content itself, so it stays valid when the
    // content goes. A JUCE component takes itself out of its parent when it is deleted.
    juce::Component holder;
    holder.setSize (menuWidth, content->getHeight());
    holder.addAndMakeVisible (*content);

    DesktopWindow window (holder);
    InputEvents events (window);
    // Pressing and releasing are separate steps because release() names no component, so it can be
    // called even if the list has already gone.
    events.press (content->presetListBox, rowPoint (*content, 1));
    events.release();

    EXPECT_EQ (content, nullptr);
    EXPECT_EQ (chosen, "Factory/Default");
    EXPECT_EQ (closes, 0);
}

//============================================================================== folding
TEST_F (PresetCallout, FoldingASectionInTheCallOutBoxKeepsItsCornerAndWidth)
{
    juce::Component editor;
    editor.setSize (832, 480);
    DesktopWindow window (editor);
    InputEvents events (window);
    auto laf = makeTransparentCalloutLookAndFeel();

    // The width and the height of nine rows, 260 pixels, at a place inside the editor that leaves
    // room on all sides.
    const juce::Rectangle<int> menuArea (172, 46, menuWidth, 9 * rowH + 8);
    auto content = make (smallMenu());
    juce::CallOutBox box (*content, menuArea.withHeight (1), &editor);
    // The box only refers to `laf` and does not own it, so `laf` is declared earlier and the
    // pointer is cleared at the end.
    box.setLookAndFeel (laf.get());
    box.setArrowSize (0.0f);
    box.setBounds (menuArea);
    // Corner and width are filled in before the flag that tells the content to use them.
    content->fixedTopLeft = menuArea.getPosition();
    content->fixedWidth = menuArea.getWidth();
    content->hasFixedGeometry = true;
    // As the window does, once the box has placed itself after opening.
    pumpMessages (5);
    box.setBounds (menuArea);
    ASSERT_EQ (box.getBounds(), menuArea);

    // Folding FACTORY hides its three presets: 9 rows become 6, and 6 * 28 + 8 = 176. The box is
    // moved through the message loop, so its bounds are read after pumping.
    events.click (content->presetListBox, rowPoint (*content, 0));
    pumpMessages (10);

    EXPECT_EQ (content->getNumRows(), 6);
    EXPECT_EQ (content->getHeight(), 176);
    EXPECT_EQ (box.getBounds(), menuArea.withHeight (176));
    EXPECT_EQ (content->getPosition(), juce::Point<int>());
    EXPECT_EQ (content->visibleRows[(size_t) topRow (*content)].label, "FACTORY");

    // The header is still the first row, so the same point opens the section again and the box has
    // to regain its first size at the same corner.
    events.click (content->presetListBox, rowPoint (*content, 0));
    pumpMessages (10);
    EXPECT_EQ (content->getNumRows(), 9);
    EXPECT_EQ (box.getBounds(), menuArea);
    box.setLookAndFeel (nullptr);
}

TEST_F (PresetCallout, TheToggledHeaderBecomesTheTopRow)
{
    // Three sections of twelve: fold "B" while it is in view.
    auto content = make (longMenu (3, 12));
    DesktopWindow window (*content);
    InputEvents events (window);
    // With row 8 on top, rows 8 to 21 are in view, so the header of "B" can be clicked and is not
    // yet the top row.
    content->presetListBox.getViewport()->setViewPosition (0, 8 * rowH);
    ASSERT_EQ (content->visibleRows[13].label, "B");

    events.click (content->presetListBox, rowPoint (*content, 13));

    // Folding "B" takes 12 of the 42 rows away. 30 rows can scroll as far as row 16, so header 13
    // fits at the top.
    EXPECT_EQ (content->getNumRows(), 30);
    EXPECT_EQ (topRow (*content), 13);
    EXPECT_EQ (content->visibleRows[14].label, "C");
    EXPECT_EQ (content->presetListBox.getNumSelectedRows(), 0);

    // Folding the last section: the list cannot scroll it to the top and stops at its end.
    events.click (content->presetListBox, rowPoint (*content, 14));
    // Another 12 rows go, and 18 rows in a list of 14 can scroll by 4 at the most. Header 14
    // therefore ends up as the eleventh row shown.
    EXPECT_EQ (content->getNumRows(), 18);
    EXPECT_EQ (topRow (*content), 18 - PresetCalloutContent::mostRowsShown);
}

TEST_F (PresetCallout, FoldsPersistInTheOpenersMap)
{
    auto folds = std::make_shared<PresetSectionFolds>();
    {
        auto content = make (smallMenu(), true, folds);
        // Building the content alone enters both sections as open, so the opener's map is complete
        // before the first click.
        EXPECT_EQ (*folds, (PresetSectionFolds { { "Factory", true }, { "User", true } }));
        DesktopWindow window (*content);
        InputEvents events (window);
        events.click (content->presetListBox, rowPoint (*content, 4));
        EXPECT_EQ (content->getNumRows(), 8);
    }
    // The content is gone here, and what is compared is the map it wrote through its weak pointer.
    EXPECT_EQ (*folds, (PresetSectionFolds { { "Factory", true }, { "User", false } }));

    auto reopened = make (smallMenu(), true, folds);
    EXPECT_EQ (visibleKinds (*reopened), (std::vector<int> { 0, 1, 1, 1, 0, 2, 3, 4 }));
    EXPECT_FALSE (reopened->isSectionExpanded (header ("User")));
    EXPECT_TRUE (reopened->isSectionExpanded (header ("Factory")));
}

TEST_F (PresetCallout, WithoutAMapTheFoldsLiveAndDieWithTheMenu)
{
    {
        auto content = make (smallMenu());
        // toggleSection() is called directly, so no window is needed; the fold itself is what
        // matters, not the click.
        content->toggleSection (header ("User"));
        EXPECT_EQ (content->getNumRows(), 8);
    }
    EXPECT_EQ (make (smallMenu())->getNumRows(), 9);
}

TEST_F (PresetCallout, OnceTheWindowIsGoneItsMapIsNeverWritten)
{
    // The window's map, and the window's handle on it: the handle's count is the
    // window's life (an aliasing pointer), the map itself stays here to be inspected.
    PresetSectionFolds windowsMap { { "User", true } };
    // The control block belongs to the int, while the pointer leads to `windowsMap`. Resetting the
    // handle expires the content's weak pointer, yet the map stays valid and readable.
    auto handle = std::shared_ptr<PresetSectionFolds> (std::make_shared<int> (0), &windowsMap);
    auto content = make (smallMenu(), true, handle);
    handle.reset();

    // Both toggles must still work on the content's own state. "Factory" is in the map because it
    // was entered while the handle was alive, and it stays true there.
    content->toggleSection (header ("User"));
    content->toggleSection (header ("Factory"));

    EXPECT_EQ (windowsMap, (PresetSectionFolds { { "Factory", true }, { "User", true } }));
    EXPECT_EQ (visibleKinds (*content), (std::vector<int> { 0, 0, 2, 3, 4 }));
}

//============================================================================== wheel
TEST_F (PresetCallout, AWheelTurnOverTheRowsScrollsOnce)
{
    auto content = make (flatMenu (30, -1));
    // A bare list box with the same model, row height and size shows how far one wheel turn should
    // go. It refers to the content as its model, so it must be destroyed first, which the order of
    // declaration ensures.
    juce::ListBox plain ("plain", content.get());
    plain.setRowHeight (rowH);
    plain.setSize (content->presetListBox.getWidth(), content->presetListBox.getHeight());

    DesktopWindow window (*content);
    DesktopWindow plainWindow (plain, { 500, 0 });
    InputEvents events (window);
    InputEvents plainEvents (plainWindow);

    events.wheel (content->presetListBox, rowPoint (*content, 3), -0.25f);
    // The same spot as rowPoint() gives for row 3 in an unscrolled list: 3.5 * 28 = 98.
    plainEvents.wheel (plain, { 120.0f, 3.5f * rowH }, -0.25f);
    // The scroll bars tell their viewports asynchronously.
    pumpMessages (20);

    const auto plainY = plain.getViewport()->getViewPositionY();
    // Without this, two lists that had both stayed at 0 would count as equal.
    EXPECT_GT (plainY, 0);
    EXPECT_EQ (content->presetListBox.getViewport()->getViewPositionY(), plainY) << "plain " << plainY;
}
//============================================================================== keys and odd rows
TEST_F (PresetCallout, NoKeyChoosesARow)
{
    // A current preset gives the list a selected row, so that each key has something it could act
    // on.
    auto content = make (smallMenu ("User/my"));
    DesktopWindow window (*content);
    InputEvents events (window);
    ASSERT_TRUE (window.focus (content->presetListBox));

    for (const auto key : { juce::KeyPress::returnKey, juce::KeyPress::deleteKey, juce::KeyPress::backspaceKey,
                            juce::KeyPress::spaceKey })
        events.pressKey (juce::KeyPress (key));
    EXPECT_TRUE (calls.empty());
    EXPECT_TRUE (content->getWantsKeyboardFocus());
}

TEST_F (PresetCallout, RowsOfAnUnknownKindAreNeitherDrawnNorActedOn)
{
    // Kind 7 is none of the kinds 0 to 4. The row still takes up its place in the list, hence the
    // 4 visible rows at the end.
    Rows rows { { 7, "Odd/row", "ODD", false, false } };
    addActions (rows);
    auto content = make (rows);
    const auto image = renderComponent (*content);
    EXPECT_EQ (countPixelsNear (image, rowArea (*content, 0), juce::Colours::white, 60), 0);

    DesktopWindow window (*content);
    InputEvents events (window);
    events.click (content->presetListBox, rowPoint (*content, 0));
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (content->getNumRows(), 4);
}

TEST_F (PresetCallout, PresetsBeforeTheFirstHeaderAlwaysShow)
{
    auto folds = std::make_shared<PresetSectionFolds> (PresetSectionFolds { { "A", false } });
    // "Loose" comes before any header and so belongs to no section. Folding "A" hides the two
    // presets after it and leaves "Loose" in place.
    Rows rows { preset ("Loose"), header ("A"), preset ("A/one"), preset ("A/two") };
    addActions (rows);
    auto content = make (rows, true, folds);

    EXPECT_EQ (visibleKinds (*content), (std::vector<int> { 1, 0, 2, 3, 4 }));
    content->toggleSection (header ("A"));
    EXPECT_EQ (visibleKinds (*content), (std::vector<int> { 1, 0, 1, 1, 2, 3, 4 }));
}
} // namespace
