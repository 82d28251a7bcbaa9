// The masking of passwords and password hashes in SQL texts, for the error report and the
// feedback mail.

#include "SqlPasswordMask.h"

#include <gtest/gtest.h>

namespace {

// Every literal that carries a password or the hash of one becomes '***'; everything else of
// the statement stays as it was. The hash column is ADMINUSER.PASSWORT (schema/tables.txt).
TEST(SqlPasswordMask, PasswordsAndHashesAreMaskedInEveryStatementThatSetsThem) {
    const struct {
        const char* sql;
        const char* masked;
    } cases[] = {
        // MariaDB: SET PASSWORD
        {"SET PASSWORD FOR 'max'@'%' = PASSWORD('geheim')",
         "SET PASSWORD FOR 'max'@'%' = PASSWORD('***')"},
        {"SET PASSWORD = PASSWORD('ge''heim')", "SET PASSWORD = PASSWORD('***')"},
        {"set password for \"max\"@\"localhost\" = old_password('geheim')",
         "set password for \"max\"@\"localhost\" = old_password('***')"},
        {"SET PASSWORD FOR max = '*94BDCEBE19083CE2A1F959FD02F964C7AF4CFC29'",
         "SET PASSWORD FOR max = '***'"},
        {"SET PASSWORD = 'geheim'", "SET PASSWORD = '***'"},
        {"SET PASSWORD = ''", "SET PASSWORD = '***'"},
        // MariaDB and MySQL: IDENTIFIED ...
        {"CREATE USER 'max'@'%' IDENTIFIED BY 'ge''heim'",
         "CREATE USER 'max'@'%' IDENTIFIED BY '***'"},
        {"ALTER USER 'max'@'localhost' IDENTIFIED BY 'neu' REPLACE 'alt'",
         "ALTER USER 'max'@'localhost' IDENTIFIED BY '***' REPLACE '***'"},
        {"GRANT ALL ON *.* TO 'max'@'%' IDENTIFIED BY PASSWORD "
         "'*A4B6157319038724E3560894F7F932C8886EBFCF' WITH GRANT OPTION",
         "GRANT ALL ON *.* TO 'max'@'%' IDENTIFIED BY PASSWORD '***' WITH GRANT OPTION"},
        {"CREATE USER 'max'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('geheim')",
         "CREATE USER 'max'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('***')"},
        {"ALTER USER max IDENTIFIED VIA mysql_native_password USING '*94BDCEBE19083CE2' OR "
         "unix_socket",
         "ALTER USER max IDENTIFIED VIA mysql_native_password USING '***' OR unix_socket"},
        {"CREATE USER max IDENTIFIED WITH caching_sha2_password BY 'geheim'",
         "CREATE USER max IDENTIFIED WITH caching_sha2_password BY '***'"},
        {"CREATE USER max IDENTIFIED WITH mysql_native_password AS '*94BDCEBE'",
         "CREATE USER max IDENTIFIED WITH mysql_native_password AS '***'"},
        // PostgreSQL: roles and users
        {"ALTER ROLE tes PASSWORD 'pw2'", "ALTER ROLE tes PASSWORD '***'"},
        {"ALTER USER \"Tes\" WITH ENCRYPTED PASSWORD 'SCRAM-SHA-256$4096:c2FsdA==$aGFzaA=='",
         "ALTER USER \"Tes\" WITH ENCRYPTED PASSWORD '***'"},
        {"CREATE ROLE tes WITH LOGIN PASSWORD 'pw' VALID UNTIL '2030-01-01'",
         "CREATE ROLE tes WITH LOGIN PASSWORD '***' VALID UNTIL '2030-01-01'"},
        {"create user tes with password 'pw'", "create user tes with password '***'"},
        {R"(CREATE USER tes PASSWORD E'ge\'heim' LOGIN)", "CREATE USER tes PASSWORD '***' LOGIN"},
        {"ALTER ROLE tes PASSWORD $$ge'heim$$", "ALTER ROLE tes PASSWORD '***'"},
        {"ALTER ROLE tes PASSWORD $pw$ge$heim$pw$ LOGIN", "ALTER ROLE tes PASSWORD '***' LOGIN"},
        {"ALTER ROLE tes PASSWORD NULL", "ALTER ROLE tes PASSWORD NULL"},
        {"CREATE USER MAPPING FOR tes SERVER s OPTIONS (user 'tes', password 'pw')",
         "CREATE USER MAPPING FOR tes SERVER s OPTIONS (user 'tes', password '***')"},
        // several statements, comments
        {"CREATE USER 'max' IDENTIFIED BY 'ge''heim'; ALTER ROLE x PASSWORD 'pw2'",
         "CREATE USER 'max' IDENTIFIED BY '***'; ALTER ROLE x PASSWORD '***'"},
        {"-- don't\nALTER ROLE x PASSWORD 'pw'", "-- don't\nALTER ROLE x PASSWORD '***'"},
        {"/* it's */ SET PASSWORD = 'pw'", "/* it's */ SET PASSWORD = '***'"},
        // A backslash escapes on MariaDB, not on PostgreSQL: either reading is masked.
        {R"(CREATE USER 'bob\'s'@'%' IDENTIFIED BY 'pw')",
         R"(CREATE USER 'bob\'s'@'%' IDENTIFIED BY '***')"},
        {R"(ALTER ROLE x PASSWORD 'ab\'; SELECT 1)", "ALTER ROLE x PASSWORD '***'"},
        // "..." is a text on MariaDB, a name on PostgreSQL; # a comment on MariaDB only.
        {"CREATE USER 'max'@'%' IDENTIFIED BY \"geheim\"",
         "CREATE USER 'max'@'%' IDENTIFIED BY '***'"},
        {"SET PASSWORD = PASSWORD(\"ge\\\"heim\")", "SET PASSWORD = PASSWORD('***')"},
        {"SELECT 1 # 2; ALTER ROLE x PASSWORD 'pw'", "SELECT 1 # 2; ALTER ROLE x PASSWORD '***'"},
        {"# it's\nSET PASSWORD = 'pw'", "# it's\nSET PASSWORD = '***'"},
        // the hash column of the user table
        {"update ADMINUSER set PASSWORT = '$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA' where "
         "USERNR = 3",
         "update ADMINUSER set PASSWORT = '***' where USERNR = 3"},
        {"update USERS set PASSWORT='geheim'", "update USERS set PASSWORT='***'"},
        {"update ADMINUSER set VOLLERNAME = 'O''Neill', NAME = 'max', PASSWORT = 'h''x', POS1 = "
         "' ' where USERNR = 3",
         "update ADMINUSER set VOLLERNAME = 'O''Neill', NAME = 'max', PASSWORT = '***', POS1 = "
         "' ' where USERNR = 3"},
        {"select USERNR from ADMINUSER A where NAME = 'max' and A.PASSWORT <> 'h'",
         "select USERNR from ADMINUSER A where NAME = 'max' and A.PASSWORT <> '***'"},
        {"DELETE FROM ADMINUSER WHERE \"passwort\" IN ('a', 'b') AND NAME = 'c'",
         "DELETE FROM ADMINUSER WHERE \"passwort\" IN ('***', '***') AND NAME = 'c'"},
        // insert with a column list: the value in the hash column's place, in every row
        {"insert into ADMINUSER (USERNR, NAME, PASSWORT, POS1) values (1 , 'max', '$argon2id$x', "
         "'a''b')",
         "insert into ADMINUSER (USERNR, NAME, PASSWORT, POS1) values (1 , 'max', '***', "
         "'a''b')"},
        {"INSERT INTO tes.adminuser (NAME, \"PASSWORT\") VALUES ('a', 'h1'), ('b', CONCAT('h', "
         "'2'))",
         "INSERT INTO tes.adminuser (NAME, \"PASSWORT\") VALUES ('a', '***'), ('b', CONCAT('***', "
         "'***'))"},
        {"INSERT INTO ADMINUSER (USERNR, PASSWORT) VALUES (1, 'h') ON DUPLICATE KEY UPDATE "
         "PASSWORT = 'h2', NAME = 'n'",
         "INSERT INTO ADMINUSER (USERNR, PASSWORT) VALUES (1, '***') ON DUPLICATE KEY UPDATE "
         "PASSWORT = '***', NAME = 'n'"},
        {"INSERT ADMINUSER SET NAME = 'n', PASSWORT = 'h'",
         "INSERT ADMINUSER SET NAME = 'n', PASSWORT = '***'"},
        // no place to tell: every literal of the statement
        {"insert into ADMINUSER (USERNR, PASSWORT) select 5, 'h' from DUAL where 'x' = 'x'",
         "insert into ADMINUSER (USERNR, PASSWORT) select 5, '***' from DUAL where '***' = '***'"},
        {"insert into ADMINUSER values (1, 2, 'max', 'hash')",
         "insert into ADMINUSER values (1, 2, '***', '***')"},
        // nothing to hide
        {"select PASSWORT from ADMINUSER where NAME = 'max'",
         "select PASSWORT from ADMINUSER where NAME = 'max'"},
        {"insert into ADMINUSER (USERNR, NAME) values (1, 'max')",
         "insert into ADMINUSER (USERNR, NAME) values (1, 'max')"},
        {"insert into T (A, B) values ('x', 'y')", "insert into T (A, B) values ('x', 'y')"},
        {"INSERT INTO TESNOTIZ VALUES (1, 'Das PASSWORD ''x'' und IDENTIFIED BY ''y''')",
         "INSERT INTO TESNOTIZ VALUES (1, 'Das PASSWORD ''x'' und IDENTIFIED BY ''y''')"},
        {"SELECT X FROM MISSING WHERE NAME = 'A&B #1?' -- PASSWORD",
         "SELECT X FROM MISSING WHERE NAME = 'A&B #1?' -- PASSWORD"},
        {"SELECT a->'b' FROM T", "SELECT a->'b' FROM T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlPasswordMask::WithoutPasswords(QString::fromUtf8(c.sql)).toStdString(),
                  c.masked)
            << c.sql;
}

} // namespace
