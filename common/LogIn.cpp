#include "LogIn.h"

#include "CaseFold.h"

void CLogIn::Clear() {
    const QString programm = Programm;
    *this = CLogIn();
    Programm = programm;
}

QString CLogIn::ToDBCase(const QString& text) const {
    if (UpperFunc.toUpper().contains(QLatin1String("LOWER")))
        return FoldLower(text);
    return FoldUpper(text);
}
