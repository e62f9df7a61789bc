#pragma once

#include "ui/ConfirmContent.h"
#include "ui/EmbeddedDialogHost.h"
#include "ui/PresetNameContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class TOLVAudioProcessorEditor;

/** The answer of a dialog: 1 confirm (the confirm button, SAVE or Return), 0 cancel
    (the cancel button or Escape). */
using DialogResultFunction = std::function<void (int choice)>;

template <typename Content>
using ContentFactory = std::function<std::unique_ptr<Content>()>;

/** Connects a content's buttons (and field) to the answer, given the content, its host
    and the result function. */
template <typename Content>
using ContentWiring = std::function<void (Content*, juce::Component* host, DialogResultFunction)>;

/** Hands the answer to the caller, reading what it needs from the content. */
template <typename Content>
using ContentForwarder = std::function<void (Content*, int choice)>;

/** What every answer path of one shown dialog shares: a dialog answers once. */
template <typename Content>
struct DialogAnswerState
{
    std::shared_ptr<std::atomic<bool>> done;
    juce::Component::SafePointer<juce::Component> editor;
    juce::Component::SafePointer<Content> content;
    juce::Component::SafePointer<QelDialog::EmbeddedDialogHost> host;
    ContentForwarder<Content> forward;
};

/** Builds a host around a new content, gives it to the editor's dialog stack, fades it
    in and wires the content. Nothing is shown, and no answer ever comes, without an
    editor or when `make` gives no content. All three function objects are consumed.
    Message thread only. Instantiated for the two contents below. */
template <typename Content>
void showContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<Content> make, ContentWiring<Content> wire,
                       ContentForwarder<Content> forward);

/** Answers the dialog once: starts its fade-out (the host is popped when it ends) and
    calls the forwarder at once, while the content can still be read. Later answers, and
    answers after the editor or the host is gone, do nothing. */
template <typename Content>
void finishContentModal (const DialogAnswerState<Content>& state, int choice);

void showConfirmContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<QelDialog::ConfirmContent> make,
                              ContentWiring<QelDialog::ConfirmContent> wire,
                              ContentForwarder<QelDialog::ConfirmContent> forward);
void finishConfirmContentModal (const DialogAnswerState<QelDialog::ConfirmContent>& state, int choice);

void showPresetNameContentModal (TOLVAudioProcessorEditor* editor, ContentFactory<QelDialog::PresetNameContent> make,
                                 ContentWiring<QelDialog::PresetNameContent> wire,
                                 ContentForwarder<QelDialog::PresetNameContent> forward);
void finishPresetNameContentModal (const DialogAnswerState<QelDialog::PresetNameContent>& state, int choice);

/** The completion of a dialog's fade-out: pops the host when it and the editor still exist. */
std::function<void()> releaseDialogHostCallback (TOLVAudioProcessorEditor* editor, juce::Component* host);

/** A message (empty cancel label: one button) or a yes/no question. An empty confirm
    label shows "OK". The texts are copied. */
void showConfirmDialog (TOLVAudioProcessorEditor* editor, const juce::String& title, const juce::String& message,
                        const juce::String& confirmLabel, const juce::String& cancelLabel,
                        std::function<void (int choice)> callback);

/** The question for a preset's name; the answer carries the field's text. */
void showPresetNameDialog (TOLVAudioProcessorEditor* editor, const juce::String& title, const juce::String& message,
                           const juce::String& initialName,
                           std::function<void (int choice, const juce::String& name)> callback);

void wireConfirmButtons (QelDialog::ConfirmContent* content, juce::Component* host, DialogResultFunction result);
void wirePresetNameButtons (QelDialog::PresetNameContent* content, juce::Component* host,
                            DialogResultFunction result);
