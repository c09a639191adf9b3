#pragma once

// QVERIFY, QVERIFY2, QCOMPARE and QFAIL for the tests' helpers. Qt's own
// return from a void function, so that a test calling the helper would go
// on as if nothing had failed. These log the failure as Qt's do, where it
// happened and with the same message, then return false from the helper:
// a test writes QVERIFY(helper(...)), which ends it there and logs its own
// line too; a helper calling another one returns false in turn.

#include <QTest>

#define HELPER_VERIFY(statement)                                                                   \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))     \
            return false;                                                                          \
    } while (false)

// The statement is evaluated before the description, as QVERIFY2 does.
#define HELPER_VERIFY2(statement, description)                                                     \
    do {                                                                                           \
        const bool helperVerified = static_cast<bool>(statement);                                  \
        if (!QTest::qVerify(helperVerified, #statement, static_cast<const char *>(description),    \
                            __FILE__, __LINE__))                                                   \
            return false;                                                                          \
    } while (false)

#define HELPER_COMPARE(actual, expected)                                                           \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return false;                                                                          \
    } while (false)

#define HELPER_FAIL(message)                                                                       \
    do {                                                                                           \
        QTest::qFail(static_cast<const char *>(message), __FILE__, __LINE__);                      \
        return false;                                                                              \
    } while (false)
