#pragma once
// Small text helpers the whole program shares.
#include <QString>

namespace qz {

// The runtime's CLIP: the text without its trailing blanks. Only blanks (U+0020) go, as
// fixed texts are padded with them; leading blanks and other characters stay.
QString clip(const QString &s);

} // namespace qz
