#pragma once
// Reassembles messages sent over several sentences. The fragments of one message
// share a channel and a sequence id and arrive in order; a few messages may be
// under way at once (interleaved by a multiplexer). Memory is fixed: at most
// PENDING_MESSAGES at a time, the oldest given up for a new one, and fragments
// older than FRAGMENT_STALE_MS dropped.
#include <array>
#include <cstdint>

#include "ais/ais_bits.h"
#include "ais/vdm_sentence.h"

constexpr int PENDING_MESSAGES = 8;
// Fragments of one message follow each other within a fraction of a second.
constexpr int64_t FRAGMENT_STALE_MS = 10000;

struct PendingMessage {
    bool in_use = false;
    char channel = 0;
    char sequence_id = 0;
    int fragment_count = 0;
    int next_fragment = 0;
    int64_t started_ms = 0;
    AisBits bits;
};

struct FragmentAssembler {
    std::array<PendingMessage, PENDING_MESSAGES> pending;
};

// Takes one sentence received at now_ms. True when it completes a message, which
// is then in message; false while a message is incomplete or when the sentence
// does not fit the one under way (that message is given up: a lost fragment).
bool add_fragment(FragmentAssembler& assembler, const VdmSentence& sentence, int64_t now_ms, AisBits& message);
