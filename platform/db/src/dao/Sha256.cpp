/*
 * Computes SHA-256 digests, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 over byte spans. Sha256 gathers
 * input in a 64-byte buffer, compresses each full block into its eight-word state and pads the
 * tail in finish, and sha256 runs one such hasher over a whole span. Hmac computes the states
 * after its inner and outer key blocks once and copies them for each message, and pbkdf2Sha256
 * chains such HMACs under one password.
 */
#include "Sha256.h"

#include <algorithm>

namespace platform::db {
namespace {

constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Rotates right by n; every caller passes a count from 2 to 25, so neither shift reaches 32.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Mixes one 64-byte block into m_state: the block's sixteen big-endian words are stretched to 64,
// run through 64 rounds on copies of the state, and the results are added back word by word, all
// modulo 2^32 through unsigned wraparound.
void Sha256::compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    std::uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + roundConstants[i] + w[i];
        const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    m_state[5] += f;
    m_state[6] += g;
    m_state[7] += h;
}

// m_length counts every byte, buffered or not; the loop fills the buffer, and each time it reaches
// 64 bytes it compresses the buffer and starts over, so at most 63 bytes wait between calls.
void Sha256::update(std::span<const std::uint8_t> data) {
    m_length += data.size();
    while (!data.empty()) {
        const std::size_t taken = std::min(data.size(), m_buffer.size() - m_buffered);
        std::copy_n(data.begin(), taken, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_buffered));
        m_buffered += taken;
        data = data.subspan(taken);
        if (m_buffered == m_buffer.size()) {
            compress(m_buffer.data());
            m_buffered = 0;
        }
    }
}

Sha256Digest Sha256::finish() {
    // Read before the padding goes through update, which adds the padding's bytes to m_length as
    // well.
    const std::uint64_t bits = m_length * 8;
    // The 0x80 byte, zeros up to the last eight bytes of a block, then the length in bits.
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    // zeros counts the 0x80 byte too, so the length lands at the end of a block: 3 bytes buffered
    // give 53, the length at 53..60, and 3 + 61 = 64; 56 buffered leave no room and give 64, the
    // length at 64..71, and 56 + 72 = 128.
    const std::size_t zeros = (m_buffered < 56 ? 56 : 120) - m_buffered;
    for (int i = 0; i < 8; ++i) {
        padding[zeros + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    // This update changes the state and empties the buffer, so one Sha256 yields one digest; Hmac
    // copies a hasher to keep its state.
    update(std::span(padding).first(zeros + 8));
    Sha256Digest out{};
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<std::uint8_t>(m_state[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(m_state[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(m_state[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(m_state[i]);
    }
    return out;
}

Sha256Digest sha256(std::span<const std::uint8_t> data) {
    Sha256 h;
    h.update(data);
    return h.finish();
}

namespace {

/// HMAC-SHA-256 under one key: the hash states after the key's inner and outer blocks are taken
/// once, so that each message costs two compressions instead of four, as PBKDF2's thousands of
/// rounds under one password need.
class Hmac {
public:
    // Keys longer than the 64-byte block are hashed first, and shorter ones are zero-padded to it;
    // 0x36 and 0x5c are HMAC's inner and outer pads.
    explicit Hmac(std::span<const std::uint8_t> key) {
        std::array<std::uint8_t, 64> block{};
        if (key.size() > block.size()) {
            const Sha256Digest hashed = sha256(key);
            std::copy(hashed.begin(), hashed.end(), block.begin());
        } else {
            std::copy(key.begin(), key.end(), block.begin());
        }
        std::array<std::uint8_t, 64> inner{};
        std::array<std::uint8_t, 64> outer{};
        for (std::size_t i = 0; i < block.size(); ++i) {
            inner[i] = block[i] ^ 0x36;
            outer[i] = block[i] ^ 0x5c;
        }
        m_inner.update(inner);
        m_outer.update(outer);
    }

    [[nodiscard]] Sha256Digest of(std::span<const std::uint8_t> message) const {
        // Works on copies, so m_inner and m_outer stay as the constructor left them and one Hmac
        // serves any number of messages.
        Sha256 first = m_inner;
        first.update(message);
        const Sha256Digest innerDigest = first.finish();
        Sha256 second = m_outer;
        second.update(innerDigest);
        return second.finish();
    }

private:
    Sha256 m_inner;
    Sha256 m_outer;
};

} // namespace

Sha256Digest hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    return Hmac(key).of(message);
}

Sha256Digest pbkdf2Sha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                          std::uint32_t iterations) {
    const Hmac hmac(password);
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    first.insert(first.end(), {0, 0, 0, 1}); // block index 1
    Sha256Digest u = hmac.of(first);
    Sha256Digest result = u;
    // Each round hashes the previous round's output and XORs it into result; only the first
    // 32-byte block is derived, and iterations of 0 or 1 both give the first round alone.
    for (std::uint32_t i = 1; i < iterations; ++i) {
        u = hmac.of(u);
        for (std::size_t k = 0; k < result.size(); ++k) {
            result[k] ^= u[k];
        }
    }
    return result;
}

} // namespace platform::db
