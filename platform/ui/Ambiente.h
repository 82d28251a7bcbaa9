#pragma once
// The five menu looks of the programs as Qt styles and palettes. The stored
// values keep their meaning: 0 XP classic, 2 XP, 6 Eis, 8 XP 2003, 10 Bunt.

class Ambiente {
public:
    enum Look { XpKlassisch = 0, Xp = 2, Eis = 6, Xp2003 = 8, Bunt = 10 };
    static constexpr int kDefault = Bunt;

    static bool IsLook(int value);
    // Gives the application the look's style and palette; an unknown value takes the default.
    static void Apply(int value);
    // The look in force (the last one applied).
    static int Current();
};
