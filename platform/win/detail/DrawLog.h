// A bounded record of drawing operations, kept by each DC and each surface. Not locked: the owner
// guards it (a DC is used by one thread at a time; a surface holds its Lock()).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/GdiTestHooks.h"

namespace winplat::detail {

class DrawLog {
 public:
  // Past this many entries the oldest half is dropped, so a surface painted for hours stays small.
  static constexpr size_t kLimit = 65536;

  void Append(const test::DrawOp& op) {
    if (m_Ops.size() >= kLimit) m_Ops.erase(m_Ops.begin(), m_Ops.begin() + kLimit / 2);
    m_Ops.push_back(op);
  }
  void Clear() { m_Ops.clear(); }
  const std::vector<test::DrawOp>& Items() const { return m_Ops; }

 private:
  std::vector<test::DrawOp> m_Ops;
};

}  // namespace winplat::detail
