#pragma once

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QRegularExpression>
#include <QString>
#include <QTranslator>
#include <functional>
#include <string>
#include <vector>

// What the workstation sends a visitor by itself, as the demo's visitors tell it from the agent's
// own words: the welcome and the automatic replies that the demo folder's "user.ini" holds when
// the text comes, and, in English or Chinese, the place in the queue and the away answers.
inline std::function<bool(const std::string&)> demoAutomaticTexts(const QString& userIni)
{
    QTranslator chinese;
    chinese.load(QStringLiteral(":/qm/velmora_zh"));
    const struct {
        const char* context;
        const char* source;
    } fixed[] = {
        {"ChatWaitingQueueWidget", "%1 before you, please wait, we will serve you as soon as possible"},
        {"MainWindow", "out for eat, please wait"},
        {"MainWindow", "far away from computer, please wait"},
        {"MainWindow", "will be back soon"},
        {"MainWindow", "on the phone"},
    };
    // Each text whole, with any number in place of "%1".
    std::vector<QRegularExpression> patterns;
    for (const auto& text : fixed)
        for (QString form : {QString::fromLatin1(text.source), chinese.translate(text.context, text.source)}) {
            if (form.isEmpty())
                continue;
            const QStringList parts = form.split(QStringLiteral("%1"));
            QStringList escaped;
            for (const QString& part : parts)
                escaped << QRegularExpression::escape(part);
            patterns.emplace_back(QStringLiteral("^") + escaped.join(QStringLiteral("\\d+")) + QStringLiteral("$"));
        }
    return [patterns, userIni](const std::string& text) {
        const QString body = QString::fromStdString(text).trimmed();
        for (const QRegularExpression& pattern : patterns)
            if (pattern.match(body).hasMatch())
                return true;
        for (const char* key : {ConfigKey::WelcomeMessage, ConfigKey::AutoAnswerMessage,
                                ConfigKey::AutoAnswerSelfDefineText}) {
            QString value;
            readConfigValue(userIni, QLatin1String(key), value);
            if (!value.trimmed().isEmpty() && value.trimmed() == body)
                return true;
        }
        return false;
    };
}
