#pragma once
// The first item of a cascade level that stands for every value of that level.

#include <QString>

namespace core {

inline const QString AllChoice = QStringLiteral("全部");

}  // namespace core
