#pragma once

#include <memory>
#include <string_view>

struct UCollator;

namespace platform::db::sql {

struct CollatorCloser {
    void operator()(UCollator* c) const noexcept;
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

/// ICU's root collation at secondary strength: case is ignored, accents still count, as Jet compared
/// text. Throws CallError when ICU has no collator.
[[nodiscard]] CollatorPtr openJetCollator();

/// The order of the collation `JETTEXT`. Text of printable ASCII characters, which most designations
/// are, is compared from a table of ICU's own order of those characters, without a call into ICU;
/// any other text, and a character that ICU could join with a following non-ASCII one (the L of
/// "L·"), goes to ICU. Both give the same order.
class JetTextCollation {
public:
    JetTextCollation();

    /// <0, 0 or >0 as `a` sorts before, with or after `b`. Broken UTF-8 is ordered by its bytes.
    [[nodiscard]] int compare(std::string_view a, std::string_view b) const;
    /// The same order, always through ICU.
    [[nodiscard]] int compareByIcu(std::string_view a, std::string_view b) const;

private:
    CollatorPtr m_collator;
};

} // namespace platform::db::sql
