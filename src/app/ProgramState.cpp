/*
 * Reads a mark slot as a double whatever number type it holds; an empty slot gives 0, which
 * MarkIsSet takes as not set.
 */
#include "app/ProgramState.h"

double MarkMilliseconds(const MarkValue& mark) {
  return std::visit(
      [](const auto& v) -> double {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return 0.0;
        } else {
          return static_cast<double>(v);
        }
      },
      mark);
}
