#pragma once

#include <atomic>
#include <cstdint>

/** The meter values the engine publishes after every block. The four values are
    stored relaxed and the counter is then advanced with a sequentially
    consistent increment: a reader that loads the counter with acquire ordering
    and sees a new count also sees the values stored before it. */
struct EngineMeters
{
    static constexpr float levelFloorDb = -100.0f;

    std::atomic<float> outputLevelLeftDb { levelFloorDb };
    std::atomic<float> outputLevelRightDb { levelFloorDb };
    std::atomic<float> gainReductionLeftDb { 0.0f };
    std::atomic<float> gainReductionRightDb { 0.0f };
    std::atomic<std::uint32_t> updateCounter { 0 };

    void publish (float outputLeftDb, float outputRightDb, float reductionLeftDb, float reductionRightDb) noexcept
    {
        outputLevelLeftDb.store (outputLeftDb, std::memory_order_relaxed);
        outputLevelRightDb.store (outputRightDb, std::memory_order_relaxed);
        gainReductionLeftDb.store (reductionLeftDb, std::memory_order_relaxed);
        gainReductionRightDb.store (reductionRightDb, std::memory_order_relaxed);
        updateCounter.fetch_add (1);
    }

    /** Silent levels and no gain reduction; readers see a new count and repaint. */
    void reset() noexcept { publish (levelFloorDb, levelFloorDb, 0.0f, 0.0f); }

    float outputLevelDb (int channel) const noexcept
    {
        return (channel == 0 ? outputLevelLeftDb : outputLevelRightDb).load (std::memory_order_relaxed);
    }

    float gainReductionDb (int channel) const noexcept
    {
        return (channel == 0 ? gainReductionLeftDb : gainReductionRightDb).load (std::memory_order_relaxed);
    }

    std::uint32_t count() const noexcept { return updateCounter.load (std::memory_order_acquire); }
};
