#pragma once
// The editors of the defaults program on every backend (see ProgramDialogTest), logged on in
// German.

#include "program/testing/ProgramDialogTest.h"

class EditorsTest : public ProgramDialogTest {
protected:
    EditorsTest() : ProgramDialogTest("V") {}
    void PrepareLogin() override { login.SetSprache(1); }
};
