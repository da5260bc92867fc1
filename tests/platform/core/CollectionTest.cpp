/*
 * Checks Collection<T>, a list whose items are reached by a position counted from one or by an
 * optional key that matches ignoring case, with Unicode folding so that ß matches SS. elements()
 * builds a four-item fixture, with one item left unkeyed, and most tests work on a copy of it.
 * Failing calls are checked through errorNumber, which yields the runtime error number the call
 * raised. find is checked to return null where item raises. The last two tests replay long runs of
 * adds, inserts and removals, and require every key to keep reaching its own item as positions
 * shift.
 */
#include "platform/Collection.h"

#include "platform/CallError.h"
#include "test_support/Errors.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Collection;
using platform::Variant;

namespace {

using test_support::errorNumber;

// Keys differ from their items and the third item has none, so key and position lookups cannot be
// mistaken for each other. The last key only matches "größe" by folding ß to SS.
Collection<std::string> elements() {
    Collection<std::string> c;
    c.add("carbon", "C");
    c.add("chromium", "Cr");
    c.add("no key");
    c.add("größe", "GRÖSSE");
    return c;
}

} // namespace

TEST(Collection, ReachesItemsByPositionFromOneOrByKeyIgnoringCase) {
    const auto c = elements();
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.item(1), "carbon");
    EXPECT_EQ(c.item(3), "no key");
    EXPECT_EQ(c.item("cr"), "chromium");
    EXPECT_EQ(c.item("größe"), "größe");
    EXPECT_EQ(c.item(Variant(2)), "chromium");
    EXPECT_EQ(c.item(Variant(1.5)), "chromium"); // positions round as CLng
    EXPECT_EQ(c.item(Variant("CR")), "chromium");
    EXPECT_EQ((std::vector<std::string>(c.begin(), c.end())),
              (std::vector<std::string>{"carbon", "chromium", "no key", "größe"}));
}

TEST(Collection, FailuresCarryTheRuntimesNumbers) {
    auto c = elements();
    // "CR" equals the existing key "Cr" when case is ignored, so the add is refused and, as the
    // count shows, leaves no item behind.
    EXPECT_EQ(errorNumber([&] { c.add("again", "CR"); }), platform::err::KeyAlreadyExists);
    EXPECT_EQ(c.count(), 4);
    // item raises for positions outside 1..count, while find below returns null for the same
    // misses, even for 1e12, which is too large for a 32-bit position.
    EXPECT_EQ(errorNumber([&] { (void)c.item(0); }), platform::err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { (void)c.item(5); }), platform::err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { (void)c.item("Mo"); }), platform::err::InvalidProcedureCall);
    EXPECT_EQ(errorNumber([&] { (void)c.item(Variant::null()); }), platform::err::TypeMismatch);
    EXPECT_EQ(c.find(0), nullptr);
    EXPECT_EQ(c.find(Variant(5)), nullptr);
    EXPECT_EQ(c.find(Variant("Mo")), nullptr);
    EXPECT_EQ(c.find(Variant(1e12)), nullptr);
}

TEST(Collection, RemoveKeepsKeysOfTheRest) {
    auto c = elements();
    // Removing "carbon" by its key "C" shifts the rest down one place, so position 1 now holds
    // chromium and "Cr" still finds it. remove(2) then drops the unkeyed item, leaving chromium
    // and größe.
    c.remove("c");
    EXPECT_EQ(c.item(1), "chromium");
    EXPECT_EQ(c.item("Cr"), "chromium");
    c.remove(2);
    EXPECT_EQ(c.item("Grösse"), "größe");
    EXPECT_EQ(c.count(), 2);
    c.add("carbon again", "C"); // its key is free again
    EXPECT_EQ(c.item("C"), "carbon again");
}

TEST(Collection, AddBeforePutsTheItemAtThePositionAndKeepsEveryKey) {
    Collection<std::string> c;
    c.addBefore(1, "only", "1"); // into an empty collection: simply added
    c.add("second", "2");
    // Trace: after the first two calls the list is only, second. Inserting before 1 gives front,
    // only, second, and inserting before 2 gives front, after front, only, second. Position 5 is
    // count plus one and appends. Valid positions therefore run from 1 to count+1, which is why 7
    // and 0 fail below and the count stays 5.
    c.addBefore(1, "front", "3");
    c.addBefore(2, "after front", "4");
    c.addBefore(5, "last", "5");
    EXPECT_EQ((std::vector<std::string>(c.begin(), c.end())),
              (std::vector<std::string>{"front", "after front", "only", "second", "last"}));
    EXPECT_EQ(c.item(1), "front");
    EXPECT_EQ(c.item("1"), "only");
    EXPECT_EQ(c.item("2"), "second");
    EXPECT_EQ(c.item("3"), "front");
    EXPECT_EQ(c.item("4"), "after front");
    EXPECT_EQ(errorNumber([&] { c.addBefore(1, "again", "2"); }), platform::err::KeyAlreadyExists);
    EXPECT_EQ(errorNumber([&] { c.addBefore(7, "beyond", "7"); }), platform::err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { c.addBefore(0, "before", "8"); }), platform::err::SubscriptOutOfRange);
    EXPECT_EQ(c.count(), 5);
    EXPECT_EQ(c.item(1), "front");
}

// Many adds, inserts and removals drawn at random (fixed seed), keyed and not: after each, every key
// finds the item a plain list of items and keys holds at that key's place.
TEST(Collection, KeysFollowTheirItemsThroughRandomInsertsAndRemovals) {
    struct Kept {
        std::string item;
        std::string key; // empty: none
    };
    std::vector<Kept> model;
    Collection<std::string> c;
    unsigned state = 12345;
    // A linear congruential step with a fixed seed, so every run draws the same sequence. The
    // upper bits are reduced modulo bound, which must be nonzero.
    const auto next = [&](unsigned bound) {
        state = state * 1103515245U + 12345U;
        return (state >> 16) % bound;
    };
    for (int step = 0; step < 2000; ++step) {
        const std::string item = "item " + std::to_string(step);
        const unsigned what = next(10);
        // Four draws in ten add, three insert and three remove. An empty model always adds, which
        // also keeps the removal branch from calling next(0).
        if (what < 4 || model.empty()) {
            // One key in three is left empty, so unkeyed items mix with keyed ones.
            const std::string key = next(3) == 0 ? std::string() : "K" + std::to_string(step);
            key.empty() ? c.add(item) : c.add(item, key);
            model.push_back({item, key});
        } else if (what < 7) {
            // before runs from 1 to size+1, and the last value appends.
            const auto before = static_cast<std::int32_t>(next(static_cast<unsigned>(model.size()) + 1) + 1);
            const std::string key = "k" + std::to_string(step);
            c.addBefore(before, item, key);
            model.insert(model.begin() + (before - 1), {item, key});
        } else {
            const auto at = static_cast<std::int32_t>(next(static_cast<unsigned>(model.size())) + 1);
            const std::string key = model[static_cast<std::size_t>(at - 1)].key;
            // Unkeyed items are removed by position. Keyed ones are removed by position or by key,
            // chosen by a coin flip.
            key.empty() || next(2) == 0 ? c.remove(at) : c.remove(key);
            model.erase(model.begin() + (at - 1));
            if (!key.empty()) {
                ASSERT_EQ(c.find(std::string_view(key)), nullptr) << "step " << step; // its key went with it
            }
        }
        ASSERT_EQ(c.count(), static_cast<std::int32_t>(model.size()));
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(c.item(static_cast<std::int32_t>(i + 1)), model[i].item) << "step " << step;
            if (!model[i].key.empty()) {
                ASSERT_EQ(c.item(std::string_view(model[i].key)), model[i].item) << "step " << step;
            }
        }
    }
}

// Keys are found, and refused again, as the collection grows from one key to many and shrinks back.
TEST(Collection, KeysHoldWhileTheCollectionGrowsAndShrinks) {
    Collection<int> c;
    const int many = 48;
    for (int i = 0; i < many; ++i) {
        c.add(i, "Key" + std::to_string(i));
        for (const int k : {0, i / 2, i}) {
            ASSERT_EQ(c.item(std::string_view("KEY" + std::to_string(k))), k) << "after " << i;
            EXPECT_EQ(errorNumber([&] { c.add(-1, "key" + std::to_string(k)); }),
                      platform::err::KeyAlreadyExists);
        }
        EXPECT_EQ(c.find(std::string_view("key" + std::to_string(i + 1))), nullptr);
    }
    // Removing from the highest key down to 1 keeps key0 to the end. Each removed key must stop
    // being found.
    for (int i = many - 1; i >= 1; --i) {
        c.remove("key" + std::to_string(i));
        ASSERT_EQ(c.count(), i);
        EXPECT_EQ(c.find(std::string_view("key" + std::to_string(i))), nullptr);
        EXPECT_EQ(c.item("key0"), 0);
    }
}
