/*
 * Joins the payload bits of sentences into whole messages. A single sentence is unpacked straight
 * into the result and never touches the pending slots; a first fragment claims a slot, and the
 * following ones must match its count and expected number until the last hands the bits over and
 * frees it.
 */
#include "ais/fragment_assembler.h"

namespace {

PendingMessage* find_pending(FragmentAssembler& a, const VdmSentence& s) {
    for (PendingMessage& p : a.pending)
        if (p.in_use && p.channel == s.channel && p.sequence_id == s.sequence_id) return &p;
    return nullptr;
}

// A free slot, or else the one started longest ago.
PendingMessage& slot_for_new_message(FragmentAssembler& a) {
    // Comparing start times means something only when all slots are in use, as a free one returns
    // at once.
    PendingMessage* oldest = &a.pending[0];
    for (PendingMessage& p : a.pending) {
        if (!p.in_use) return p;
        if (p.started_ms < oldest->started_ms) oldest = &p;
    }
    return *oldest;
}

void drop_stale(FragmentAssembler& a, int64_t now_ms) {
    // A start later than now means the clock was set back; without that test such a slot would not
    // age out until the clock caught up.
    for (PendingMessage& p : a.pending)
        if (p.in_use && (now_ms - p.started_ms > FRAGMENT_STALE_MS || now_ms < p.started_ms)) p.in_use = false;
}

} // namespace

bool add_fragment(FragmentAssembler& assembler, const VdmSentence& sentence, int64_t now_ms, AisBits& message) {
    if (sentence.fragment_count == 1) {
        message.bit_count = 0;
        return append_armored(message, sentence.payload, sentence.fill_bits);
    }
    drop_stale(assembler, now_ms);
    PendingMessage* pending = find_pending(assembler, sentence);
    if (sentence.fragment_number == 1) {
        // A first fragment always starts afresh, even over an unfinished message of the same id.
        PendingMessage& p = pending ? *pending : slot_for_new_message(assembler);
        p.in_use = true;
        p.channel = sentence.channel;
        p.sequence_id = sentence.sequence_id;
        p.fragment_count = sentence.fragment_count;
        p.next_fragment = 2;
        p.started_ms = now_ms;
        // Old bytes may stay, since append_armored writes from bit_count on.
        p.bits.bit_count = 0;
        if (!append_armored(p.bits, sentence.payload, sentence.fill_bits)) p.in_use = false;
        return false;
    }
    if (!pending) return false;
    // The append must come last in this chain, so that bits are added only for the expected
    // fragment. A repeated fragment 2 when 3 is due also ends the message.
    if (pending->fragment_count != sentence.fragment_count || pending->next_fragment != sentence.fragment_number ||
        !append_armored(pending->bits, sentence.payload, sentence.fill_bits)) {
        pending->in_use = false;
        return false;
    }
    if (sentence.fragment_number < sentence.fragment_count) {
        ++pending->next_fragment;
        return false;
    }
    pending->in_use = false;
    message = pending->bits;
    return true;
}
