#pragma once
// The document of a program with a command-table frame: it knows its frame, gives the data
// source, user id and user name panes their texts and refreshes the frame's menus and panes.

#include "program/ProgramDoc.h"

class CCommandFrame;

class CCommandDoc : public CProgramDoc {
    Q_OBJECT
public:
    using CProgramDoc::CProgramDoc;

    void SetFrame(CCommandFrame* frame) { m_pFrame = frame; }

    // The texts of the data source, user id and user name panes (1 to 3); any other stays
    // empty.
    QString PaneText(int pane) const override;

protected:
    CProgramFrame* ProgramFrame() const override;
    void RefreshFrame() override;
    // How a locked command looks: as the group's display mode says, unless the program knows
    // better.
    virtual CCommandMenus::LockedLook LockedCommandLook() const { return LockedLook(); }

    CCommandFrame* m_pFrame = nullptr;
};
