/*
 * Tests the placement of a flash one condition at a time, so that a failure names the first one
 * that does not hold.
 */
#pragma once

#include "ui/EphemeralOverlay.h"

#include <gtest/gtest.h>

/** The flash overlay is showing over `button`: in the button's parent, with its bounds,
    and in front of it. */
inline ::testing::AssertionResult flashesOver (const EphemeralOverlay& overlay, const juce::Component& button)
{
    if (! overlay.isVisible())
        return ::testing::AssertionFailure() << "no flash is showing";
    const auto* parent = button.getParentComponent();
    if (overlay.getParentComponent() != parent)
        return ::testing::AssertionFailure() << "the flash lies in another parent than " << button.getName();
    /* Bounds are relative to the parent, so they can be compared only now that the parents are
       known to match. */
    if (overlay.getBounds() != button.getBounds())
        return ::testing::AssertionFailure() << "the flash covers " << overlay.getBounds().toString() << ", " << button.getName()
                                             << " " << button.getBounds().toString();
    /* JUCE paints children in index order, later ones in front: button 2 and overlay 3 pass, the
       reverse fails. */
    if (parent->getIndexOfChildComponent (&overlay) < parent->getIndexOfChildComponent (&button))
        return ::testing::AssertionFailure() << "the flash lies behind " << button.getName();
    return ::testing::AssertionSuccess();
}
