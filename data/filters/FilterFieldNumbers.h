#pragma once
// The field numbers of the ten condition lines that a search filter and a range filter share,
// as the condition builders read them: as stored.

#include <cstdint>

template <class Record> class CFilterFieldNumbers {
public:
    int32_t GetFeldNr1() const { return Self().FELDNR1; }
    int32_t GetFeldNr2() const { return Self().FELDNR2; }
    int32_t GetFeldNr3() const { return Self().FELDNR3; }
    int32_t GetFeldNr4() const { return Self().FELDNR4; }
    int32_t GetFeldNr5() const { return Self().FELDNR5; }
    int32_t GetFeldNr6() const { return Self().FELDNR6; }
    int32_t GetFeldNr7() const { return Self().FELDNR7; }
    int32_t GetFeldNr8() const { return Self().FELDNR8; }
    int32_t GetFeldNr9() const { return Self().FELDNR9; }
    int32_t GetFeldNr10() const { return Self().FELDNR10; }

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }
};
