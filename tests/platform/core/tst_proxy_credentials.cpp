// SPDX-License-Identifier: MIT
// What is sent to a proxy that asks for a password: the setting's own, else the user's answer, asked once; never
// a storm of retries, whatever the proxy says.
#include "platform/core/proxy_credentials.h"

#include <QTest>

using platform::Credentials;
using platform::ProxyCredentials;

namespace
{
std::optional<Credentials> none(const QString&)
{
    return std::nullopt;
}

// An asker that counts its questions and answers from a list (none left: Cancel).
struct User {
    QList<std::optional<Credentials>> answers;
    int asked = 0;
    ProxyCredentials::Ask ask()
    {
        return [this] {
            ++asked;
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }
};
} // namespace

class TestProxyCredentials : public QObject
{
    Q_OBJECT
private slots:
    void settingIsUsedWithoutAsking()
    {
        ProxyCredentials proxies([](const QString& host) {
            return host == u"proxy.office" ? std::optional(Credentials { u"me"_qs, u"pw"_qs }) : std::nullopt;
        });
        User user;
        const std::optional<Credentials> sent = proxies.answer(u"PROXY.office"_qs, user.ask());
        QVERIFY(sent);
        QCOMPARE(sent->user, u"me"_qs);
        QCOMPARE(user.asked, 0);
    }

    void userIsAskedOnceForEverythingUnderWayTogether()
    {
        ProxyCredentials proxies(none);
        User user { { Credentials { u"me"_qs, u"pw"_qs } } };
        // Both browsers and the version check ask at about the same time.
        for (int i = 0; i < ProxyCredentials::kTimesGiven; ++i)
            QCOMPARE(proxies.answer(u"proxy.office"_qs, user.ask())->password, u"pw"_qs);
        QCOMPARE(user.asked, 1);
    }

    void refusedAnswerIsAskedAgainAndCancelEndsIt()
    {
        ProxyCredentials proxies(none);
        User user { { Credentials { u"me"_qs, u"wrong"_qs } } };
        for (int i = 0; i < ProxyCredentials::kTimesGiven; ++i)
            QVERIFY(proxies.answer(u"proxy.office"_qs, user.ask()));
        // Asked once more: the proxy refused it. The user cancels this time.
        QVERIFY(!proxies.answer(u"proxy.office"_qs, user.ask()));
        QCOMPARE(user.asked, 2);
        // Whatever comes after, for the rest of the run: nothing sent, nothing asked.
        for (int i = 0; i < 100; ++i)
            QVERIFY(!proxies.answer(u"proxy.office"_qs, user.ask()));
        QCOMPARE(user.asked, 2);
    }

    void wrongSettingFallsBackToAsking()
    {
        ProxyCredentials proxies([](const QString&) { return std::optional(Credentials { u"me"_qs, u"old"_qs }); });
        User user { { Credentials { u"me"_qs, u"new"_qs } } };
        QCOMPARE(proxies.answer(u"p"_qs, user.ask())->password, u"old"_qs);
        for (int i = 1; i < ProxyCredentials::kTimesGiven; ++i)
            proxies.answer(u"p"_qs, user.ask());
        QCOMPARE(proxies.answer(u"p"_qs, user.ask())->password, u"new"_qs);
        QCOMPARE(user.asked, 1);
    }

    // The question waits in a dialog, and other requests arrive meanwhile: they are not asked a second time.
    void requestWhileTheUserIsAskedIsNotAskedAgain()
    {
        ProxyCredentials proxies(none);
        int asked = 0;
        std::optional<Credentials> meanwhile = Credentials { u"x"_qs, u"x"_qs };
        const std::optional<Credentials> first = proxies.answer(u"p"_qs, [&] {
            ++asked;
            meanwhile = proxies.answer(u"p"_qs, [&] {
                ++asked;
                return std::optional(Credentials { u"second"_qs, u"question"_qs });
            });
            return std::optional(Credentials { u"me"_qs, u"pw"_qs });
        });
        QCOMPARE(asked, 1);
        QVERIFY(!meanwhile);
        QCOMPARE(first->password, u"pw"_qs);
        QCOMPARE(proxies.answer(u"p"_qs, [&] { return std::optional<Credentials>(); })->password, u"pw"_qs);
    }

    // The version check takes what there is and never asks.
    void knownAnswerAsksNobody()
    {
        ProxyCredentials proxies(none);
        QVERIFY(!proxies.known(u"p"_qs));
        User user { { Credentials { u"me"_qs, u"pw"_qs } } };
        proxies.answer(u"p"_qs, user.ask());
        QCOMPARE(proxies.known(u"P"_qs)->password, u"pw"_qs);
        User cancels;
        ProxyCredentials refused([](const QString&) { return std::optional(Credentials { u"me"_qs, u"old"_qs }); });
        QCOMPARE(refused.known(u"p"_qs)->password, u"old"_qs);
        for (int i = 0; i <= ProxyCredentials::kTimesGiven; ++i)
            refused.answer(u"p"_qs, cancels.ask());
        QVERIFY(!refused.known(u"p"_qs)); // cancelled: nothing more is sent this run
    }

    void eachProxyHasItsOwnAnswer()
    {
        ProxyCredentials proxies(none);
        User user { { std::nullopt, Credentials { u"b"_qs, u"pw"_qs } } };
        QVERIFY(!proxies.answer(u"a.office"_qs, user.ask()));
        QCOMPARE(proxies.answer(u"b.office"_qs, user.ask())->user, u"b"_qs);
    }

    void settingIsReadFromTheProxyVariable()
    {
        qputenv("http_proxy", "http://office%20user:p%40ss@proxy.office:3128");
        const std::optional<Credentials> read = ProxyCredentials::FromProxySetting(u"proxy.office"_qs);
        QVERIFY(read);
        QCOMPARE(read->user, u"office user"_qs);
        QCOMPARE(read->password, u"p@ss"_qs);
        QVERIFY(!ProxyCredentials::FromProxySetting(u"other.office"_qs));
        qunsetenv("http_proxy");
    }
};

QTEST_GUILESS_MAIN(TestProxyCredentials)
#include "tst_proxy_credentials.moc"
