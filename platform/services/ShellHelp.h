#pragma once
// Help pages opened through the shell service.

#include "Help.h"

class ShellHelp : public IHelp {
public:
    // The folder that holds html/; empty: the program's own folder.
    explicit ShellHelp(const QString& baseFolder = QString());

    bool ShowTopic(int fileNumber, const QString& topic,
                   const QString& anchor = QString()) override;

    // The page's path, or empty when the topic would leave the help folder.
    QString TopicPath(int fileNumber, const QString& topic) const;

private:
    QString m_baseFolder;
};
