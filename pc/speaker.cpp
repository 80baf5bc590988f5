/*
 * Keeps tones in a ring of packed 64-bit slots. Queuing and silencing change slots and end step by
 * separate loads and stores, so two such calls must not overlap. Lookup only reads, walking back
 * from the newest tone.
 */
#include "speaker.hpp"

namespace vpc {

// The start gets the top 32 bits, so it must stay below 2^32.
std::uint64_t PackTone(const Tone& tone) {
  return tone.start << 32 | static_cast<std::uint64_t>(tone.length) << 16 | tone.pitch;
}

Tone UnpackTone(std::uint64_t slot) {
  return {slot >> 32, static_cast<std::uint16_t>(slot >> 16), static_cast<std::uint16_t>(slot)};
}

void QueueTone(Speaker& speaker, std::uint64_t now, std::uint16_t pitch, std::uint16_t length) {
  std::uint64_t end = speaker.endStep.load(std::memory_order_relaxed);
  std::uint64_t start = end > now ? end : now;
  std::uint64_t index = speaker.queued.load(std::memory_order_relaxed);
  speaker.slots[index % Speaker::kCapacity].store(PackTone({start, length, pitch}), std::memory_order_relaxed);
  // Stored after the slot, so a reader that acquires the new count also sees its tone.
  speaker.queued.store(index + 1, std::memory_order_release);
  speaker.endStep.store(start + length, std::memory_order_release);
}

void SilenceSpeaker(Speaker& speaker, std::uint64_t now) {
  if (speaker.endStep.load(std::memory_order_relaxed) <= now) return;
  std::uint64_t queued = speaker.queued.load(std::memory_order_relaxed);
  // Tones are queued back to back, so only the latest ones can still reach past `now`.
  for (std::uint64_t i = queued; i-- > 0 && queued - i <= Speaker::kCapacity;) {
    auto& slot = speaker.slots[i % Speaker::kCapacity];
    Tone tone = UnpackTone(slot.load(std::memory_order_relaxed));
    if (tone.start + tone.length <= now) break;
    // At step 120, a tone from 100 lasting 50 is cut to 20; one starting at 150 gets 0.
    tone.length = tone.start >= now ? 0 : static_cast<std::uint16_t>(now - tone.start);
    slot.store(PackTone(tone), std::memory_order_release);
  }
  speaker.endStep.store(now, std::memory_order_release);
}

bool ToneAt(const Speaker& speaker, std::uint64_t step, Tone& tone) {
  std::uint64_t queued = speaker.queued.load(std::memory_order_acquire);
  for (std::uint64_t i = queued; i-- > 0 && queued - i <= Speaker::kCapacity;) {
    Tone t = UnpackTone(speaker.slots[i % Speaker::kCapacity].load(std::memory_order_acquire));
    if (t.start <= step && step < t.start + t.length) {
      tone = t;
      return true;
    }
    // Zero-length tones are passed over; a real one that ended by `step` stops the search, as
    // older ones ended sooner.
    if (t.start + t.length <= step && t.length > 0) return false;
  }
  return false;
}

}  // namespace vpc
