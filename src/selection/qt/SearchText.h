#pragma once

#include <QString>

namespace torsanel {

// The search ignores the case of the letters a to z and of no other letter, as the list always has:
// typing "e" finds "Heart" and "HEART", but "é" does not find "É". Both the typed text and the names
// go through this, the names after they have become screen text (NameText.h): the user types
// characters, not the bytes of the model, so only decoded names can be compared with what was typed.
QString UpperCaseAsciiLetters(QString text);

} // namespace torsanel
