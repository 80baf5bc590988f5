// The text of the read-me, page by page.
#pragma once

#include <span>
#include <string_view>

namespace outside {

constexpr int kPageLines = 21;    // rows between the title bar and the foot line
constexpr int kPageColumns = 76;  // within the margins

// Each page in UTF-8, its lines ended by line feeds, its first line the page's heading.
std::span<const std::string_view> ReadmePages();

}  // namespace outside
