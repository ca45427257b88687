// Computes vorla's board lookup files from the hex geometry:
//   data/Data1.vrl       the cell under every pixel of the 723 x 1199 board
//   data/HexCode800.vrl  visible cells per scroll position, 800 x 600 screen
//   data/HexCode1024.vrl the same for 1024 x 768
//
// Cells are flat-topped hexagons whose centres form a lattice: column x is
// 47 pixels right of column x - 1 and 27 pixels further down, rows are 54
// apart. A pixel belongs to the nearest centre (the hexagon around it); when
// that centre lies off the 15 x 15 rhombus the pixel is outside every cell.
//
// The visible-cell file has room for only 1001 lists for its 801 x 1251
// scroll positions, so positions are grouped into blocks and each block's
// list holds every cell seen from any position in it: a superset of what one
// position sees, which is all the board intro needs.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "content/common/output_folder.h"

namespace {

constexpr int kBoardWidth = 723, kBoardHeight = 1199;
constexpr int kMinLeft = -500, kMaxLeft = 300, kMinTop = -375, kMaxTop = 875;
constexpr int kColumns = kMaxLeft - kMinLeft + 1, kRows = kMaxTop - kMinTop + 1;
constexpr int kListCount = 1001, kListBytes = 226;
constexpr int kBlockWidth = 32, kBlockHeight = 48;

double CentreX(int x) { return 47.0 * (x - 1) + 31; }
double CentreY(int x, int y) { return 54.0 * (y - 1) + 27.0 * (x - 1) + 31; }

int CellAt(int px, int py) {
  const int guessX = static_cast<int>((px - 31) / 47.0 + 1.5);
  double best = 1e18;
  int bestX = 0, bestY = 0;
  for (int x = guessX - 1; x <= guessX + 1; ++x) {
    const int guessY = static_cast<int>((py - CentreY(x, 1)) / 54.0 + 1.5);
    for (int y = guessY - 1; y <= guessY + 1; ++y) {
      const double dx = px - CentreX(x), dy = py - CentreY(x, y);
      const double d = dx * dx + dy * dy;
      if (d < best) {
        best = d;
        bestX = x;
        bestY = y;
      }
    }
  }
  if (bestX < 1 || bestX > 15 || bestY < 1 || bestY > 15) return 0;
  return (bestX - 1) * 15 + bestY;
}

std::string CellHitMap() {
  std::string bytes(static_cast<size_t>(kBoardWidth) * kBoardHeight, '\0');
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x)
      bytes[static_cast<size_t>(y) * kBoardWidth + x] = static_cast<char>(CellAt(x, y));
  return bytes;
}

// Cells whose 64 x 64 home rectangle meets the screen rectangle [l, r) x [t, b).
std::string CellsMeeting(int l, int t, int r, int b) {
  std::string cells;
  for (int index = 1; index <= 225; ++index) {
    const int x = (index - 1) / 15 + 1, y = (index - 1) % 15 + 1;
    const int left = 47 * (x - 1), top = 54 * (y - 1) + 27 * (x - 1);
    if (std::max(left, l) < std::min(left + 64, r) && std::max(top, t) < std::min(top + 64, b))
      cells.push_back(static_cast<char>(index));
  }
  return cells;
}

std::string ViewLists(int screenWidth, int screenHeight) {
  std::map<std::string, int> listNumbers;
  std::vector<std::string> lists;
  const int blocksAcross = (kColumns + kBlockWidth - 1) / kBlockWidth;
  const int blocksDown = (kRows + kBlockHeight - 1) / kBlockHeight;
  std::vector<int> blockList(static_cast<size_t>(blocksAcross) * blocksDown);
  for (int by = 0; by < blocksDown; ++by)
    for (int bx = 0; bx < blocksAcross; ++bx) {
      const int a0 = kMinLeft + bx * kBlockWidth, a1 = std::min(kMaxLeft, a0 + kBlockWidth - 1);
      const int b0 = kMinTop + by * kBlockHeight, b1 = std::min(kMaxTop, b0 + kBlockHeight - 1);
      auto cells = CellsMeeting(a0, b0, a1 + screenWidth, b1 + screenHeight);
      auto [it, added] = listNumbers.emplace(cells, static_cast<int>(lists.size()));
      if (added) lists.push_back(std::move(cells));
      blockList[static_cast<size_t>(by) * blocksAcross + bx] = it->second;
    }
  if (lists.size() > kListCount) throw std::runtime_error("too many visible-cell lists");

  std::string bytes;
  bytes.reserve(static_cast<size_t>(kColumns) * kRows * 4 + static_cast<size_t>(kListCount) * kListBytes);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const auto list = static_cast<uint32_t>(
          blockList[static_cast<size_t>(row / kBlockHeight) * blocksAcross + column / kBlockWidth]);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((list >> shift) & 0xFF));
    }
  for (int n = 0; n < kListCount; ++n) {
    std::string record(kListBytes, '\0');
    if (n < static_cast<int>(lists.size())) {
      const auto& cells = lists[static_cast<size_t>(n)];
      record[0] = static_cast<char>(cells.size());
      std::copy(cells.begin(), cells.end(), record.begin() + 1);
    }
    bytes += record;
  }
  return bytes;
}

} // namespace

int main(int argc, char** argv) {
  try {
    const content::GeneratorArgs args = content::parseGeneratorArgs(argc, argv);
    const content::OutputFolder out(args.dataFolder);
    out.write("data/Data1.vrl", CellHitMap());
    out.write("data/HexCode800.vrl", ViewLists(800, 600));
    out.write("data/HexCode1024.vrl", ViewLists(1024, 768));
  } catch (const std::exception& e) {
    std::cerr << "vorla board data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
