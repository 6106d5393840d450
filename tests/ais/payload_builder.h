#pragma once
// Builds AIS payloads field by field and armors them into sentences, so that a
// test can make the message it needs (a length at the limit, a name extension).
#include <cstdint>
#include <cstdio>
#include <string>

struct PayloadBuilder {
    std::string bits; // '0' and '1'

    PayloadBuilder& add(uint64_t value, int length) {
        for (int i = length - 1; i >= 0; --i) bits += (value >> i & 1) ? '1' : '0';
        return *this;
    }
    // Six-bit text, padded with "@" (0) to chars characters.
    PayloadBuilder& text(const std::string& s, int chars) {
        static const std::string SIXBIT = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !\"#$%&'()*+,-./0123456789:;<=>?";
        for (int i = 0; i < chars; ++i) add(i < int(s.size()) ? SIXBIT.find(s[size_t(i)]) : 0, 6);
        return *this;
    }
    PayloadBuilder& pad_to(int length) {
        bits.resize(size_t(length), '0');
        return *this;
    }

    int fill_bits() const { return int((6 - bits.size() % 6) % 6); }
    std::string armored() const {
        std::string padded = bits + std::string(size_t(fill_bits()), '0'), out;
        for (size_t i = 0; i < padded.size(); i += 6) {
            int v = std::stoi(padded.substr(i, 6), nullptr, 2);
            out += char(v < 40 ? v + 48 : v + 56);
        }
        return out;
    }
};

// A complete sentence with its checksum.
inline std::string vdm_sentence(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "!" + body + tail;
}

inline std::string single_sentence(const PayloadBuilder& p, const std::string& talker = "AIVDM") {
    return vdm_sentence(talker + ",1,1,,A," + p.armored() + "," + std::to_string(p.fill_bits()));
}
