#pragma once
// The small icons of the user lists: a person, alone or with a mark of what he may do beside him.

#include <QIcon>

enum class UserIconMark {
    None,
    Globe,    // he may globalise addresses
    Portable, // his mobile copy may change addresses
};

QIcon UserListIcon(UserIconMark mark);
