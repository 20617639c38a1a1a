#pragma once

// The tabs by index, in the order the shell lays them out: the feed, the favourites, the
// plaza, the More tab. Views switch tabs by these numbers.
namespace TabIndex {
constexpr int First = 0;
constexpr int Favorites = 1;
constexpr int Plaza = 2;
constexpr int More = 3;
} // namespace TabIndex
