// A bounded, deterministic mutation run over the readers that take outside input:
// the saved state (outer document and slot snapshots), slot blocks, clipboard
// text, preset files, preset paths restored from a state, and the typed-text
// parsers of every parameter. Seeded with states that the processor writes and
// with the shipped presets. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer, any report ends the run with a failure; an input
// that takes longer than the watchdog allows ends it too.
//
//     tolv_reader_fuzz [iterations] [seed] [seconds]
//
// The same iterations and seed give the same inputs in the same order; the run
// stops early (and passes) when it reaches the time budget first.

#include "processor/EmbeddedResourceTable.h"
#include "processor/OutsideXml.h"
#include "processor/ParameterTexts.h"
#include "processor/PresetLibrary.h"
#include "processor/TOLVAudioProcessor.h"
#include "processor/Utf8Text.h"
#include "rig/TemporaryConfigHome.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::string;

// Tokens that mutateOnce inserts whole, since single-byte changes would rarely form them. Several
// sit just past a limit: &#1114112; is one above the last Unicode code point (0x10FFFF), and
// e4294967297 is 2^32 + 1. The byte sequences include a lone lead byte, an overlong slash, an
// encoded surrogate and a byte order mark.
const char* const dictionary[] = {
    "<", ">", "/>", "</", "<a>", "</a>", "<?", "?>", "<?xml version=\"1.0\"?>", "<!--", "-->", "<![CDATA[", "]]>",
    "<!DOCTYPE x [<!ENTITY e \"&e;&e;\">]>", "&", ";", "&amp;", "&#", "&#x", "&#1114112;", "&e;", "\"", "'", "=",
    "\xf0", "\xc0\xaf", "\xed\xa0\x80", "\xef\xbb\xbf", "" /* a zero byte */, "e", "E", "e-", "e99999",
    "e4294967297", "1e38", "-", "+", ".", "0", "9999999999999999999999999", "nan", "inf", "kHz", "Hz", "dB", "%",
    "ms", "off", "On", "/", "\\", "..", "~", ":", "PARAM", "PARAMETERS_TOLV", "TolvState", "STATE_A", "STATE_B",
    " id=\"threshold\"", " value=\"", "presetAPath=\"", "baseA=\"", "inputGain=0.5;", "User/", "Factory/Default",
};

// Holds the one random generator of the run. Run draws its own choices from it through next(), so
// adding, removing or reordering any draw changes every later input for a given seed.
class Mutator
{
public:
    explicit Mutator (juce::int64 seed) : random (seed) {}

    // Takes its input by value, so the corpus entry it came from stays as it was. Between one and
    // four steps are applied, each on the result of the one before.
    Bytes mutate (Bytes input, const std::vector<Bytes>& corpus)
    {
        const auto steps = 1 + random.nextInt (4);
        for (int i = 0; i < steps; ++i)
            mutateOnce (input, corpus);
        // Steps may overshoot the cap, since one repeat step alone can add 4000 x 16 = 64000
        // bytes. Cutting here keeps inputs that are fed back into a corpus from growing without
        // bound.
        if (input.size() > maxBytes)
            input.resize (maxBytes);
        return input;
    }

    // Gives 0 to limit - 1. A limit of zero or less counts as 1 and gives 0, because nextInt needs
    // a positive range.
    int next (int limit) { return random.nextInt (juce::jmax (1, limit)); }

private:
    static constexpr size_t maxBytes = 256 * 1024;
    juce::Random random;

    // An offset from 0 to the size inclusive, so that insertions can also land at the very end and
    // an empty input gives 0.
    size_t position (const Bytes& b) { return (size_t) next ((int) b.size() + 1); }

    void mutateOnce (Bytes& b, const std::vector<Bytes>& corpus)
    {
        // Eight equally likely draws. Dictionary tokens own two of them, so they come up twice as
        // often as any other kind of change; 7 falls to the default, which truncates.
        switch (next (8))
        {
            case 0:
                // An empty input has no byte to flip, and indexing it would be out of range.
                if (! b.empty())
                    b[(size_t) next ((int) b.size())] ^= (char) (1 << next (8));
                break;
            case 1:
                if (! b.empty())
                    b[(size_t) next ((int) b.size())] = (char) next (256);
                break;
            case 2:
            {
                const auto at = position (b);
                // The inner draw sets an upper bound of 1 to 64, so 0 to 63 bytes go, with short
                // cuts the more likely. erase stops at the end of the input by itself.
                b.erase (at, (size_t) next (1 + next (64)));
                break;
            }
            case 3:
            {
                // A repeated piece: how nesting and long runs arise.
                const auto at = position (b);
                const auto piece = b.substr (at, (size_t) (1 + next (16)));
                Bytes run;
                // Half of the runs have up to 40 copies, the other half up to 4000. If the piece
                // was taken at the very end it is empty, and the step changes nothing.
                for (int n = 1 + next (next (2) == 0 ? 40 : 4000); n > 0 && run.size() < maxBytes; --n)
                    run += piece;
                b.insert (position (b), run);
                break;
            }
            case 4:
            case 5:
            {
                const Bytes token = dictionary[next ((int) std::size (dictionary))];
                // A C string cannot carry a zero byte, so the dictionary's empty entry is turned
                // into one here.
                b.insert (position (b), token.empty() ? Bytes (1, '\0') : token);
                break;
            }
            case 6:
            {
                // Splices up to 255 bytes of another corpus entry into this one. The corpus must
                // hold at least one entry, because next() gives index 0 even for an empty one.
                const auto& other = corpus[(size_t) next ((int) corpus.size())];
                const auto from = (size_t) next ((int) other.size() + 1);
                b.insert (position (b), other.substr (from, (size_t) next (256)));
                break;
            }
            default:
                b.resize (position (b));
                break;
        }
    }
};

// Takes the XML text out of JUCE's binary form: it skips the 8-byte header and stops at the
// terminating zero or at the end of the block, whichever comes first. Blocks with nothing after
// the header give an empty text.
Bytes textOfBinaryXml (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 8)
        return {};
    const auto* text = static_cast<const char*> (block.getData()) + 8;
    return Bytes (text, strnlen (text, block.getSize() - 8));
}

// Wraps text in the header that textOfBinaryXml skips, so mutations hit the XML and not the marker
// in front of it. The declared length counts the final zero: 100 bytes of text declare 101.
// lengthError shifts only that declared number, never the bytes written.
juce::MemoryBlock binaryXmlOf (const Bytes& text, int lengthError = 0)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + 1 + lengthError);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Typed text reaches the parsers as a well-formed juce::String: from the
    window's text fields, or from a host as UTF-16 (which JUCE re-encodes). JUCE's
    string scans trust their UTF-8, so bytes that are not UTF-8 are taken as UTF-16
    code units here (lone surrogates included), as a host could send them. */
juce::String typedTextOf (const Bytes& bytes)
{
    if (isValidUtf8 (bytes.data(), bytes.size()))
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());

    std::vector<juce::uint16> units;
    // Joins bytes in pairs, low byte first: 0x00 0xD8 becomes the lone surrogate 0xD800. An odd
    // last byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back ((juce::uint16) ((juce::uint8) bytes[i] | ((juce::uint8) bytes[i + 1] << 8)));
    // The UTF-16 pointer carries no length, so the string is read up to this zero unit.
    units.push_back (0);
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (units.data())));
}

// One corpus for each kind of input. Each must start with at least one entry, and Run adds
// accepted inputs to them as it goes.
struct Seeds
{
    std::vector<Bytes> states, slots, presets, typed;
};

// Fills the corpora by driving the processor itself, which leaves its slots and parameters
// changed. The generator here has a fixed seed of its own, so the starting corpora do not depend
// on the seed of the run.
Seeds makeSeeds (TOLVAudioProcessor& processor)
{
    Seeds seeds;
    const auto saveState = [&] {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        seeds.states.push_back (textOfBinaryXml (block));
        juce::MemoryBlock slot;
        processor.exportSlotState (0, slot);
        seeds.slots.push_back (textOfBinaryXml (slot));
    };

    // One state before anything is changed, then one per round, which makes four.
    saveState();
    juce::Random random (7);
    for (int round = 0; round < 3; ++round)
    {
        processor.switchToSlotB();
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());
        processor.setSlotPresetPath (1, "User/Lead " + juce::String (round));
        processor.switchToSlotA();
        saveState();
    }

    for (int i = 0; i < EmbeddedResources::namedResourceListSize; ++i)
    {
        const juce::String name (EmbeddedResources::namedResourceList[i]);
        int size = 0;
        // The resource list holds names turned into identifiers, where the dot of a file extension
        // has become an underscore.
        if (name.endsWith ("_qel"))
            if (const auto* data = EmbeddedResources::getNamedResourceChecked (name.toRawUTF8(), size))
                seeds.presets.emplace_back (data, (size_t) size);
    }

    for (const char* text : { "-3.5 dB", "1.2 kHz", "50%", "250ms", "1.5s", "Off", "100 Hz", "20.5k", "true",
                              "Dual Mono", "soft", "peak", "auto", "+7", ".5", "999.9 khz", "1e5 kHz" })
        seeds.typed.emplace_back (text);
    return seeds;
}

/** Far beyond what any reader needs for the largest input (256 kB), even under the sanitizers. */
constexpr int inputTimeLimitMs = 10000;

/** Ends the run when one input takes longer than the limit. */
class Watchdog
{
public:
    explicit Watchdog (int limitMs)
        : thread ([this, limitMs] {
              auto last = progress.load();
              auto since = juce::Time::getMillisecondCounter();
              while (! stopping.load())
              {
                  juce::Thread::sleep (100);
                  const auto now = progress.load();
                  if (now != last)
                  {
                      last = now;
                      // Restarts the clock whenever progress was made, so the limit applies to a
                      // single input and not to the run. The unsigned subtraction below stays
                      // right when the millisecond counter wraps.
                      since = juce::Time::getMillisecondCounter();
                  }
                  else if (juce::Time::getMillisecondCounter() - since > (juce::uint32) limitMs)
                  {
                      // Reported from this thread because the one that is stuck may never return.
                      // abort need not flush streams, hence the explicit flush.
                      std::fprintf (stderr, "reader fuzz: one input took over %d ms (target %s)\n", limitMs, target.load());
                      std::fflush (stderr);
                      std::abort();
                  }
              }
          })
    {
    }

    // A std::thread that is still joinable when destroyed terminates the program. The join can
    // take about 100 ms, the length of one sleep.
    ~Watchdog()
    {
        stopping = true;
        thread.join();
    }

    // Call before each input. The target is stored before the counter moves, so a watchdog that
    // sees the new count also sees the new name. Only the pointer is kept, so the text must
    // outlive the watchdog; the callers pass literals.
    void tick (const char* currentTarget)
    {
        target = currentTarget;
        ++progress;
    }

private:
    std::atomic<juce::uint64> progress { 0 };
    std::atomic<const char*> target { "none" };
    std::atomic<bool> stopping { false };
    // Must stay the last member: the thread starts during construction and reads the atomics above
    // at once.
    std::thread thread;
};

struct Counts
{
    long states = 0, slots = 0, presets = 0, typed = 0;
};

class Run
{
public:
    Run (TOLVAudioProcessor& p, juce::int64 seed) : processor (p), mutator (seed), seeds (makeSeeds (p)) {}

    void once (Counts& counts, Watchdog& watchdog)
    {
        // Each kind of input has a one in four chance. A count goes up only after its reader has
        // returned.
        switch (mutator.next (4))
        {
            case 0: watchdog.tick ("saved state"); state(); ++counts.states; break;
            case 1: watchdog.tick ("slot snapshot"); slot(); ++counts.slots; break;
            case 2: watchdog.tick ("preset file"); preset(); ++counts.presets; break;
            default: watchdog.tick ("typed text"); typed(); ++counts.typed; break;
        }
    }

private:
    TOLVAudioProcessor& processor;
    Mutator mutator;
    Seeds seeds;
    // Its initialiser reads processor, so it has to be declared after it.
    const juce::File presetFile = processor.presetLibrary->getUserFolder().getChildFile ("Fuzzed.qel");

    /** Inputs that a reader accepted: mutating them again reaches further. */
    static void keep (std::vector<Bytes>& corpus, Bytes input)
    {
        // The cap bounds memory: 400 entries of at most 256 kB come to about 100 MB for one
        // corpus. Inputs past it are still tried, just not kept.
        if (corpus.size() < 400)
            corpus.push_back (std::move (input));
    }

    void state()
    {
        const auto text = mutator.mutate (seeds.states[(size_t) mutator.next ((int) seeds.states.size())], seeds.states);
        // One input in eight declares a length that is wrong by -32 to +31 bytes; the others
        // declare the length that matches their text.
        const auto block = binaryXmlOf (text, mutator.next (8) == 0 ? mutator.next (64) - 32 : 0);
        processor.setStateInformation (block.getData(), (int) block.getSize());
        // Paths restored from a state are resolved later, for example when a slot is copied.
        for (const int slot : { 0, 1 })
            processor.presetLibrary->resolvePresetFile (processor.getSlotPresetPath (slot));
        if (mutator.next (16) == 0)
            processor.copySlot (0, 1);

        // The result is dropped on purpose, as only the reading matters here. The call below
        // decides whether the text joins the corpus.
        readOutsideXml (juce::String::fromUTF8 (text.data(), (int) text.size())); // as clipboard text
        if (readOutsideXml (text.data(), text.size()) != nullptr)
            keep (seeds.states, text);
    }

    void slot()
    {
        const auto text = mutator.mutate (seeds.slots[(size_t) mutator.next ((int) seeds.slots.size())], seeds.slots);
        const auto bytes = binaryXmlOf (text);

        // The outer document is built properly so that the mutated bytes get as far as the slot
        // reader. Both slots carry the same bytes, so they are present whichever value isStateA
        // takes.
        juce::XmlElement root ("TolvState");
        root.setAttribute ("isStateA", mutator.next (2));
        root.createNewChildElement ("STATE_A")->addTextElement (bytes.toBase64Encoding());
        root.createNewChildElement ("STATE_B")->addTextElement (bytes.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (root, block);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        // The same bytes also go straight to the slot loader, whose verdict decides whether they
        // are kept.
        if (processor.loadSlotState (mutator.next (2), bytes))
            keep (seeds.slots, text);
    }

    void preset()
    {
        const auto text = mutator.mutate (seeds.presets[(size_t) mutator.next ((int) seeds.presets.size())], seeds.presets);
        // The same file is overwritten for each input, so the folder does not fill up during a
        // run.
        presetFile.replaceWithData (text.data(), text.size());
        if (processor.presetLibrary->loadPresetFile (presetFile))
            keep (seeds.presets, text);
    }

    void typed()
    {
        const auto bytes = mutator.mutate (seeds.typed[(size_t) mutator.next ((int) seeds.typed.size())], seeds.typed);
        const auto text = typedTextOf (bytes);
        parseNumberFromText (text);
        for (auto* parameter : processor.getParameters())
        {
            // The parsed value may lie outside the normalised range that getText expects, so it is
            // clamped before being turned back into text.
            const auto value = parameter->getValueForText (text);
            parameter->getText (juce::jlimit (0.0f, 1.0f, value), 32);
        }
        // Kept whatever the parsers made of it, since none of these calls is asked whether it
        // accepted the text.
        keep (seeds.typed, bytes);
    }
};
} // namespace

int main (int argc, char** argv)
{
    // Text that is not a number parses as 0, which for the iterations or the seconds means that no
    // input is run.
    const auto iterations = argc > 1 ? juce::String (argv[1]).getLargeIntValue() : 20000;
    const auto seed = argc > 2 ? juce::String (argv[2]).getLargeIntValue() : 1;
    const auto seconds = argc > 3 ? juce::String (argv[3]).getIntValue() : 90;

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // Must exist before the processor, which uses the configuration folder for its presets.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    Counts counts;
    double slowestMs = 0.0;
    juce::int64 done = 0;
    // Taken before the processor and the seeds are built, so the time budget includes that work.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    {
        // This scope ends the watchdog first, then the run, then the processor, all before the
        // summary is printed.
        TOLVAudioProcessor processor;
        Run run (processor, seed);
        Watchdog watchdog (inputTimeLimitMs);
        const auto end = start + seconds * 1000.0;
        // The budget is checked between inputs only; one that is running is left to finish or to
        // the watchdog.
        for (; done < iterations && juce::Time::getMillisecondCounterHiRes() < end; ++done)
        {
            const auto before = juce::Time::getMillisecondCounterHiRes();
            run.once (counts, watchdog);
            slowestMs = juce::jmax (slowestMs, juce::Time::getMillisecondCounterHiRes() - before);
        }
    }

    std::printf ("reader fuzz (seed %lld): %lld of %lld inputs in %.1f s (%ld states, %ld slot snapshots, "
                 "%ld preset files, %ld typed texts), slowest %.0f ms, nothing reported\n",
                 (long long) seed, (long long) done, (long long) iterations,
                 (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, counts.states, counts.slots,
                 counts.presets, counts.typed, slowestMs);
    return 0;
}
