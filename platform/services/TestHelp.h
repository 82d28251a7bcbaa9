#pragma once
// Test double of the help: records every topic asked for and opens nothing.

#include "Help.h"

#include <QList>

class TestHelp : public IHelp {
public:
    struct Topic {
        int fileNumber;
        QString topic;
        QString anchor;
    };

    bool ShowTopic(int fileNumber, const QString& topic,
                   const QString& anchor = QString()) override {
        m_topics << Topic{fileNumber, topic, anchor};
        return true;
    }

    const QList<Topic>& Topics() const { return m_topics; }

private:
    QList<Topic> m_topics;
};
