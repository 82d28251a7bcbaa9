#pragma once
// Waits for a file dialog's list as the user sees it: the files it reads in the background
// shown, each with its type.

#include "TestWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QModelIndexList>

#include <functional>

// Processes events, for ten seconds at most, until `model` gives a type for every index that
// `files` answers and there is at least one; answers whether it does.
inline bool FileTypesShown(const QFileSystemModel& model,
                           const std::function<QModelIndexList()>& files) {
    auto typed = [&] {
        const QModelIndexList indexes = files();
        if (indexes.isEmpty())
            return false;
        for (const QModelIndex& index : indexes)
            if (model.type(index).isEmpty())
                return false;
        return true;
    };
    return TestWait::Until(typed, 10000, 20, true);
}
