/*
 * Keeps the complete list in allRows and derives visibleRows from it by leaving out the presets of
 * folded sections; the list box, the painting and the clicks all index visibleRows. Folding a
 * section changes the fold map, after which rebuildRows filters again, refreshes the list box,
 * resizes the content with its call-out box and sets the scroll position. A click on a preset or a
 * command runs a copy of its callback and then asks the owner to close, through a safe pointer
 * because the callback may have destroyed the content.
 */
#include "ui/PresetCalloutContent.h"

#include "processor/PresetLibrary.h"
#include "ui/FontMakers.h"
#include "ui/PanelPainting.h"
#include "ui/PanelStyle.h"
#include "ui/Palette.h"

namespace QelDialog
{
namespace
{
constexpr int panelInset = 4;
constexpr int smallestRowCount = 3;

juce::Colour hoverColour() { return Palette::rowTextMuted.withAlpha ((juce::uint8) 217); }

// Opacities outside 0..1 are clamped before the conversion, so the cast can't wrap. 0.45 gives
// 114.75 and so 115.
juce::uint8 alphaByte (float opacity)
{
    if (opacity <= 0.0f)
        return 0;
    if (opacity >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (opacity * 255.0f);
}

void drawRowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.drawText (text, area, juce::Justification::centredLeft, true);
}

juce::PathStrokeType iconStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}
} // namespace

PresetCalloutContent::PresetCalloutContent (std::vector<PresetMenuRow> rows,
                                            std::function<void (const juce::String&)> presetChosen,
                                            std::function<void()> saveChosen, std::function<void()> deleteChosen,
                                            bool isDeleteEnabled, std::weak_ptr<PresetSectionFolds> openersFolds,
                                            std::function<void()> closeRequested)
    : visibleRows (std::move (rows)),
      expandedState (std::move (openersFolds)),
      onClose (std::move (closeRequested)),
      onPresetChosen (std::move (presetChosen)),
      onSaveChosen (std::move (saveChosen)),
      onDeleteChosen (std::move (deleteChosen)),
      deleteEnabled (isDeleteEnabled)
{
    setOpaque (false);
    addAndMakeVisible (presetListBox);
    presetListBox.setMultipleSelectionEnabled (false);
    presetListBox.setRowHeight (rowHeight);
    presetListBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    presetListBox.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    auto& scrollBar = presetListBox.getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 128));
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff383838u));

    // The constructor's rows arrive in visibleRows; they must be copied before rebuildRows empties
    // that vector and refills it from allRows.
    allRows = visibleRows;
    {
        // The locked pointer needs a name that lives as long as the reference below, or the map
        // could be freed while it is being filled.
        const auto shared = expandedState.lock();
        auto& folds = shared != nullptr ? *shared : ownExpandedState;
        // emplace leaves an existing key alone, so a section folded in an earlier menu stays
        // folded and a new one starts open.
        for (const auto& row : allRows)
            if (row.kind == PresetMenuRow::header)
                folds.emplace (sectionKey (row), true);
    }

    rebuildRows();
    // The content has no width at this point, so the scroll made by rebuildRows is not final. The
    // flag makes the next resized() repeat it once the list has its real bounds.
    if (firstCurrentPresetRow() >= 0)
    {
        selectCurrentPreset (false);
        scrollToCurrentPending = true;
    }
    setWantsKeyboardFocus (true);
}

PresetCalloutContent::~PresetCalloutContent() = default;

//==============================================================================
juce::String PresetCalloutContent::sectionKey (const PresetMenuRow& header)
{
    // A header without a path is known by its label. Headers with equal keys share one fold state
    // and open and close together.
    return header.path.isNotEmpty() ? header.path : header.label;
}

bool PresetCalloutContent::isSectionExpanded (const PresetMenuRow& header) const
{
    const auto shared = expandedState.lock();
    const auto& folds = shared != nullptr ? *shared : ownExpandedState;
    const auto found = folds.find (sectionKey (header));
    // An unknown section counts as open. If the shared map disappears while the menu is up, the
    // content's own map is still empty, so every section reads as open until it is toggled.
    return found == folds.end() || found->second;
}

void PresetCalloutContent::toggleSection (const PresetMenuRow& header)
{
    // The anchor tells the next rebuildRows to keep this header in view instead of scrolling to
    // the current preset, so it has to be set before that call.
    anchorKey = sectionKey (header);
    anchorPending = true;
    // Read through isSectionExpanded, so that a section missing from the map is taken as open and
    // its first toggle folds it.
    const auto expanded = isSectionExpanded (header);
    {
        const auto shared = expandedState.lock();
        auto& folds = shared != nullptr ? *shared : ownExpandedState;
        folds[anchorKey] = ! expanded;
    }
    rebuildRows();
}

// Searches the visible rows, so the answer is also -1 when the current preset lies in a folded
// section.
int PresetCalloutContent::firstCurrentPresetRow() const
{
    for (size_t i = 0; i < visibleRows.size(); ++i)
        if (visibleRows[i].kind == PresetMenuRow::preset && visibleRows[i].isCurrent)
            return (int) i;
    return -1;
}

void PresetCalloutContent::selectCurrentPreset (bool scroll)
{
    const auto current = firstCurrentPresetRow();
    if (current < 0)
        return;
    // The first true stops the list box from scrolling by itself; scrollToRow chooses the position
    // instead. The second one clears the other selected rows.
    presetListBox.selectRow (current, true, true);
    if (scroll)
        scrollToRow (current);
}

void PresetCalloutContent::rebuildRows()
{
    auto* viewport = presetListBox.getViewport();
    // Taken before the list is refreshed, since a changed row count or height can move the view.
    const auto remembered = viewport != nullptr ? viewport->getViewPosition() : juce::Point<int>();
    // The anchor is moved into locals and cleared at once, so it serves this rebuild alone and a
    // later one doesn't jump to an old header.
    const auto anchored = anchorPending;
    const auto anchor = anchorKey;
    anchorPending = false;
    anchorKey.clear();

    visibleRows.clear();
    // Presets that come before the first header belong to no section and are shown.
    auto sectionExpanded = true;
    for (const auto& row : allRows)
    {
        if (row.kind == PresetMenuRow::header)
            sectionExpanded = isSectionExpanded (row);
        // Folding hides presets and nothing else; separators and the command rows stay. A folded
        // header with 3 presets followed by an open one with 2 leaves 4 rows.
        if (row.kind != PresetMenuRow::preset || sectionExpanded)
            visibleRows.push_back (row);
    }

    // The list box has to learn the new row count before the code below resizes it, selects rows
    // or scrolls.
    presetListBox.updateContent();
    fitToRows();

    if (! anchored)
    {
        if (viewport != nullptr)
            viewport->setViewPosition (remembered);
        // Selecting the current preset scrolls to it and so overrides the position just restored,
        // which lasts only when no current preset is visible.
        if (firstCurrentPresetRow() >= 0)
            selectCurrentPreset (true);
        else
            presetListBox.deselectAllRows();
    }
    else
    {
        auto anchorRow = -1;
        for (size_t i = 0; i < visibleRows.size() && anchorRow < 0; ++i)
            if (visibleRows[i].kind == PresetMenuRow::header && sectionKey (visibleRows[i]) == anchor)
                anchorRow = (int) i;

        if (viewport != nullptr)
        {
            // Restores the horizontal position and accepts the vertical one left by the refresh;
            // the next step replaces the latter if the header was found.
            viewport->setViewPosition (remembered.x, viewport->getViewPositionY());
            // Puts the toggled header at the top of the view: row 5 at 28 px gives 140. Near the
            // end of the list the viewport limits this, and the header sits lower.
            if (anchorRow >= 0)
                viewport->setViewPosition (remembered.x, anchorRow * presetListBox.getRowHeight());
        }
        else if (anchorRow >= 0)
        {
            presetListBox.scrollToEnsureRowIsOnscreen (anchorRow);
        }
        // Clears the selection only; the current preset keeps its mark, because paintRowFill goes
        // by isCurrent.
        presetListBox.deselectAllRows();
    }
    repaint();
}

void PresetCalloutContent::scrollToRow (int row)
{
    // Leaves one row of context above the target: row 10 at 28 px scrolls to 252, and rows 0 and 1
    // both scroll to 0.
    if (auto* viewport = presetListBox.getViewport())
        viewport->setViewPosition (viewport->getViewPositionX(), juce::jmax (row - 1, 0) * presetListBox.getRowHeight());
    else
        presetListBox.scrollToEnsureRowIsOnscreen (row);
}

void PresetCalloutContent::fitToRows()
{
    const auto rows = (int) visibleRows.size();
    const auto rh = presetListBox.getRowHeight();
    // 20 rows count as 14 and give 14 * 28 + 8 = 400. 2 rows would give 64 and are raised to the
    // minimum of 3 * 28 = 84.
    const auto height = juce::jmax (smallestRowCount * rh, juce::jmin (rows, mostRowsShown) * rh + 2 * panelInset);
    // With the height unchanged there is nothing to lay out, and the box is spared a move.
    if (height == getHeight())
        return;

    auto* box = findParentComponentOfClass<juce::CallOutBox>();
    const auto width = hasFixedGeometry ? fixedWidth : getWidth();
    // The position must be read before setBounds below, because resizing the content makes the box
    // move itself. A fixed geometry, when set, takes precedence over the current one.
    const auto topLeft = hasFixedGeometry ? fixedTopLeft : (box != nullptr ? box->getPosition() : juce::Point<int>());

    setBounds (getX(), getY(), width, height);
    // Before the content sits in a call-out box, as during construction, sizing itself is all
    // there is to do.
    if (box == nullptr)
        return;

    box->setBounds (box->getX(), box->getY(), width, height);
    box->setTopLeftPosition (topLeft);
    // The box places itself anew whenever its content changes size; put it back once
    // that has happened.
    juce::Component::SafePointer<juce::CallOutBox> weakBox (box);
    // Runs later on the message thread, when the box may already be dismissed; the safe pointer is
    // then null and the move is skipped. Nothing of this content is captured, so it may be gone as
    // well.
    juce::Timer::callAfterDelay (1, [weakBox, topLeft] { repositionPresetCallout (weakBox, topLeft); });
}

void PresetCalloutContent::repositionPresetCallout (juce::Component::SafePointer<juce::CallOutBox> box,
                                                    juce::Point<int> topLeft)
{
    if (auto* b = box.getComponent())
        b->setTopLeftPosition (topLeft);
}

//==============================================================================
void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = PanelStyle::tinted (Palette::outlineGrey);
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    const auto w = juce::jmax (getWidth() - 2 * panelInset, 0);
    const auto h = juce::jmax (getHeight() - 2 * panelInset, 0);
    auto listTop = panelInset;
    auto listHeight = h;

    if (shippedPresetSyncFailed.load())
    {
        // The label joins the component tree the first time a warning is needed; later layouts
        // just show or hide it.
        if (warningLabel.getParentComponent() != this)
            addChildComponent (warningLabel);
        warningLabel.setVisible (true);
        warningLabel.setFont (juce::Font (14.0f));
        warningLabel.setColour (juce::Label::textColourId, juce::Colours::white);
        warningLabel.setText (warningText, juce::dontSendNotification);
        // The warning may take at most half of the inner height, so the list keeps the rest. At a
        // content height of 400 the inner height is 392 and the label stops at 196.
        const auto labelHeight = juce::jmin (h, juce::jmin (warningLabel.getTextHeightForWidth (w), h / 2));
        warningLabel.setBounds (panelInset, panelInset, w, labelHeight);
        listTop = panelInset + labelHeight;
        listHeight = h - labelHeight;
    }
    else
    {
        warningLabel.setVisible (false);
    }

    presetListBox.setBounds (panelInset, listTop, w, listHeight);

    // Must follow setBounds, since the viewport limits a scroll by its size. The flag is cleared
    // first, so that later resizes leave the user's scroll position alone.
    if (scrollToCurrentPending)
    {
        scrollToCurrentPending = false;
        selectCurrentPreset (true);
    }
}

//==============================================================================
int PresetCalloutContent::getNumRows() { return (int) visibleRows.size(); }

void PresetCalloutContent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height,
                                             bool rowIsSelected)
{
    // A list box may ask for rows past the end of the model, for instance to fill empty space.
    if (! juce::isPositiveAndBelow (rowNumber, (int) visibleRows.size()))
        return;

    const auto& row = visibleRows[(size_t) rowNumber];
    paintRowFill (g, row, rowNumber, width, height, rowIsSelected);
    paintRowContent (g, row, width, height);
}

void PresetCalloutContent::paintRowFill (juce::Graphics& g, const PresetMenuRow& row, int rowNumber, int width,
                                         int height, bool rowIsSelected)
{
    const auto hovered = presetListBox.getHoverRow() == rowNumber;
    auto marked = false;
    switch (row.kind)
    {
        // The current preset is marked by its own flag and not by the selection, so the mark
        // survives deselectAllRows. The command rows have no such flag and follow the selection.
        case PresetMenuRow::preset:    marked = row.isCurrent; break;
        case PresetMenuRow::saveRow:   marked = rowIsSelected; break;
        case PresetMenuRow::deleteRow: marked = rowIsSelected && deleteEnabled; break;
        // Headers and separators get no background, not even under the mouse.
        default: return;
    }
    if (! marked && ! hovered)
        return;

    g.setColour (marked ? Palette::background : hoverColour());
    g.fillRoundedRectangle (juce::Rectangle<int> (4, 2, juce::jmax (width - 8, 0), juce::jmax (height - 4, 0)).toFloat(),
                            12.0f);
}

void PresetCalloutContent::paintRowContent (juce::Graphics& g, const PresetMenuRow& row, int width, int height)
{
    // Leaves a margin of 10 px on both sides of the row.
    const auto tw = juce::jmax (width - 20, 0);
    const auto h = juce::jmax (height, 0);
    g.setColour (juce::Colours::white);

    switch (row.kind)
    {
        case PresetMenuRow::header:
            g.setFont (makeMontserratBoldFont (18.0f));
            // Up to 26 px at the right are kept free for the folder icon. In a row 300 px wide the
            // text spans 10 to 264 and the icon 270 to 290.
            drawRowText (g, row.label, { 10, 0, tw - juce::jmin (26, tw), h });
            drawFolderIcon (g, juce::Rectangle<int> (tw - 10, 6, 20, juce::jmax (height - 12, 0)).toFloat(),
                            isSectionExpanded (row) ? 0.9f : 0.45f);
            break;

        case PresetMenuRow::preset:
            g.setFont (makeMontserratFont (17.0f));
            if (row.isCurrent)
            {
                // The tick takes a column of up to 16 px, drawn from 12 to 24, and the text area
                // starts at 26.
                const auto c = juce::jmin (16, tw);
                drawCheckMark (g, juce::Rectangle<int> (12, 6, juce::jmax (c - 4, 0), juce::jmax (height - 12, 0)).toFloat());
                drawRowText (g, "  " + row.label, { 10 + c, 0, tw - c, h });
            }
            else
            {
                // The leading spaces stand in for the tick column, so unticked names are indented
                // too.
                drawRowText (g, "       " + row.label, { 10, 0, tw, h });
            }
            break;

        case PresetMenuRow::separator:
            g.setColour (juce::Colours::black);
            g.drawLine ({ 8.0f, (float) (height / 2), (float) (width - 8), (float) (height / 2) }, 1.0f);
            break;

        case PresetMenuRow::saveRow:
            g.setFont (makeMontserratFont (17.0f));
            drawRowText (g, "Save Preset", { 10, 0, tw, h });
            break;

        case PresetMenuRow::deleteRow:
            g.setFont (makeMontserratFont (17.0f));
            g.setColour (deleteEnabled ? juce::Colours::white : Palette::background);
            drawRowText (g, "Delete Current Preset", { 10, 0, tw, h });
            break;

        default:
            break;
    }
}

void PresetCalloutContent::drawCheckMark (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), cw = area.getWidth(), ch = area.getHeight();
    juce::Path tick;
    // The points are fractions of the area, so the tick stretches with it. In 12 x 16 px it runs
    // from (1.8, 8.8) through (4.8, 12.8) to (10.2, 3.2).
    tick.startNewSubPath (x + 0.15f * cw, y + 0.55f * ch);
    tick.lineTo (x + 0.4f * cw, y + 0.8f * ch);
    tick.lineTo (x + 0.85f * cw, y + 0.2f * ch);
    g.setColour (juce::Colours::white);
    g.strokePath (tick, iconStroke (2.0f));
}

void PresetCalloutContent::drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    // The icon is a square centred in the area: 20 x 16 px gives a side of 16, moved 2 px to the
    // right.
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto fx = area.getX() + (area.getWidth() - s) / 2.0f;
    const auto fy = area.getY() + (area.getHeight() - s) / 2.0f;
    // The corner radius grows with the icon up to 3 px; a side of 16 gives 2.88.
    const auto r = juce::jmin (0.18f * s, 3.0f);
    const auto bodyTop = fy + 0.33f * s;

    juce::Path folder;
    // Traced clockwise from the upper left: the raised tab first, then the body with three rounded
    // corners, and the fourth leads back to the start.
    folder.startNewSubPath (fx + r, bodyTop);
    folder.lineTo (fx + 0.1f * s, bodyTop);
    folder.lineTo (fx + 0.2f * s, fy + 0.18f * s);
    folder.lineTo (fx + 0.65f * s, fy + 0.18f * s);
    folder.lineTo (fx + 0.75f * s, bodyTop);
    folder.lineTo (fx + s - r, bodyTop);
    folder.quadraticTo (fx + s, bodyTop, fx + s, bodyTop + r);
    folder.lineTo (fx + s, fy + s - r);
    folder.quadraticTo (fx + s, fy + s, fx + s - r, fy + s);
    folder.lineTo (fx + r, fy + s);
    folder.quadraticTo (fx, fy + s, fx, fy + s - r);
    folder.lineTo (fx, bodyTop + r);
    folder.quadraticTo (fx, bodyTop, fx + r, bodyTop);

    g.setColour (juce::Colours::white.withAlpha (alphaByte (opacity)));
    g.strokePath (folder, iconStroke (1.6f));
}

//==============================================================================
void PresetCalloutContent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (! juce::isPositiveAndBelow (row, (int) visibleRows.size()))
        return;

    // Taken before any callback runs, so that requestClose can tell whether the content still
    // exists afterwards.
    const juce::Component::SafePointer<PresetCalloutContent> self (this);
    switch (visibleRows[(size_t) row].kind)
    {
        case PresetMenuRow::header:
        {
            // A copy, because toggleSection empties visibleRows on its way and a reference into it
            // would dangle.
            const auto header = visibleRows[(size_t) row];
            toggleSection (header);
            presetListBox.deselectAllRows();
            break;
        }
        case PresetMenuRow::separator:
            presetListBox.deselectAllRows();
            break;

        case PresetMenuRow::preset:
        {
            presetListBox.selectRow (row, true, true);
            if (! juce::isPositiveAndBelow (row, (int) visibleRows.size()))
                break;
            // The path and the callback are both copied: the callback may rebuild the rows or
            // destroy this content while it is still running. After it returns, only the safe
            // pointer is used.
            const auto path = visibleRows[(size_t) row].path;
            if (auto chosen = onPresetChosen)
                chosen (path);
            requestClose (self);
            break;
        }
        case PresetMenuRow::saveRow:
            if (auto chosen = onSaveChosen)
                chosen();
            requestClose (self);
            break;

        case PresetMenuRow::deleteRow:
            // With deletion disabled the callback is skipped, and the click just closes the menu.
            if (deleteEnabled)
                if (auto chosen = onDeleteChosen)
                    chosen();
            requestClose (self);
            break;

        default:
            break;
    }
}

// Static, so it can be called after the content is gone. The close callback is copied as well,
// since running it may destroy the object that holds it.
void PresetCalloutContent::requestClose (juce::Component::SafePointer<PresetCalloutContent> content)
{
    if (auto* c = content.getComponent())
        if (auto close = c->onClose)
            close();
}
} // namespace QelDialog
