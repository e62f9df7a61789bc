#pragma once

#include <juce_graphics/juce_graphics.h>

/** The window's shared colours. Several hold the same value on purpose: each names
    a role, and a role may change colour on its own. */
namespace Palette
{
inline const juce::Colour background    { 0xff1c1c1cu };
inline const juce::Colour outlineGrey   { 0xff4c4c4cu };
inline const juce::Colour buttonHighlight { 0xff383838u };
inline const juce::Colour textCream     { 0xfff2f0e9u };
inline const juce::Colour textLight     { 0xffe6e7e8u };
inline const juce::Colour buttonFill    { 0xff1c1c1cu };
inline const juce::Colour textMuted     { 0xff8e8e8eu };
inline const juce::Colour accentTeal    { 0xff4cb3abu };
inline const juce::Colour accentBlue    { 0xff3cb3e2u };
inline const juce::Colour deepBlue      { 0xff1f4963u };
inline const juce::Colour deepTeal      { 0xff193949u };
inline const juce::Colour navy          { 0xff0e3a64u };
inline const juce::Colour controlGrey   { 0xff2d2d2du };
inline const juce::Colour panelDark     { 0xff1c1c1cu };
inline const juce::Colour rowTextMuted  { 0xff8e8e8eu };
inline const juce::Colour accentPink    { 0xffd368acu };
} // namespace Palette
