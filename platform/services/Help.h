#pragma once
// Help topics: file number n and topic name map to the page html/<n>/<topic> beside the
// program. A missing page is no error; showing never blocks.

#include <QString>

class IHelp {
public:
    virtual ~IHelp() = default;
    // True when the page exists and was handed on to be shown.
    virtual bool ShowTopic(int fileNumber, const QString& topic,
                           const QString& anchor = QString()) = 0;
};
