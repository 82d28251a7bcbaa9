#include "TestLogonPrompt.h"

#include <gtest/gtest.h>

bool TestLogonPrompt::Ask(int language, QString& dataSource, QString& user, QString& password) {
    m_shown << Shown{language, {dataSource, user, password}};
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "unexpected logon prompt for data source '" << dataSource.toStdString()
                      << "', user '" << user.toStdString() << "'";
        return false;
    }
    const Step step = m_script.takeFirst();
    if (step.ok) {
        dataSource = step.values.dataSource;
        user = step.values.user;
        password = step.values.password;
    }
    return step.ok;
}
