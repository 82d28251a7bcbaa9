#pragma once
// A trigger that makes the database refuse a write, for the tests of what a refused statement
// leaves behind: it fails every `event` ("INSERT" or "UPDATE") on `table` of a row for which
// `condition` holds (written on NEW, as "NEW.USERNR = 2"), with the error "refused", under the
// SQL state `state` where the server lets a trigger name one (PostgreSQL, MariaDB; empty: the
// server's own state for a trigger's error).
//
//   const RefusingTrigger trigger(Kind(), "REFUSE", "INSERT", "TABLE", "NEW.NR = 1");
//   for (const QString& sql : trigger.create) Exec(sql);
//   ...
//   for (const QString& sql : trigger.drop) Exec(sql);

#include "TestBackends.h"

#include <QString>
#include <QStringList>

struct RefusingTrigger {
    RefusingTrigger(TestBackend::Kind kind, const QString& name, const QString& event,
                    const QString& table, const QString& condition,
                    const QString& state = QString()) {
        switch (kind) {
        case TestBackend::PostgreSQL:
            // A trigger runs a function there; its body is dollar-quoted, so that the
            // condition may hold quotes.
            create = {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN IF %2 THEN RAISE EXCEPTION 'refused'%3; END IF; "
                                     "RETURN NEW; END $$")
                          .arg(name, condition,
                               state.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" USING ERRCODE = '%1'").arg(state)),
                      QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE "
                                     "FUNCTION %1()")
                          .arg(name, event, table)};
            drop = {QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table),
                    QStringLiteral("DROP FUNCTION %1()").arg(name)};
            return;
        case TestBackend::MariaDB:
            create = {QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN IF %4 "
                                     "THEN SIGNAL SQLSTATE '%5' SET MESSAGE_TEXT = 'refused'; "
                                     "END IF; END")
                          .arg(name, event, table, condition,
                               state.isEmpty() ? QStringLiteral("45000") : state)};
            break;
        case TestBackend::SQLite:
            create = {QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT "
                                     "RAISE(ABORT, 'refused'); END")
                          .arg(name, event, table, condition)};
            break;
        }
        drop = {QStringLiteral("DROP TRIGGER %1").arg(name)};
    }

    QStringList create;
    QStringList drop;
};
