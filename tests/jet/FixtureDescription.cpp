/*
 * Turns the JSON description into tables of FieldValue that can be compared directly with what the
 * engine reads. The file is read whole, its "tables" object is walked by name, and each row object
 * is laid out in the order of the table's "columns" list. Qt's JSON accessors give empty results
 * for absent parts, so the one failure that throws is a file that cannot be opened.
 */
#include "FixtureDescription.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace orvanta::testing {
namespace {

FieldValue describedValue(const QJsonValue& value, const QString& type) {
    // Only a JSON null becomes null; an empty JSON string falls through and stays an empty text.
    if (value.isNull()) {
        return FieldValue::null();
    }
    if (value.isDouble()) {
        return FieldValue::number(value.toDouble());
    }
    QString text = value.toString();
    // JSON dates separate day and time with a T, the engine with a space.
    if (type == QLatin1String("DATETIME")) {
        text.replace(QLatin1Char('T'), QLatin1Char(' '));
    }
    return FieldValue::text(text.toStdString());
}

DescribedTable describedTable(const QJsonObject& table) {
    DescribedTable described;
    std::vector<QString> names;
    std::vector<QString> types;
    for (const QJsonValue column : table.value(QLatin1String("columns")).toArray()) {
        names.push_back(column.toObject().value(QLatin1String("name")).toString());
        types.push_back(column.toObject().value(QLatin1String("type")).toString());
        described.columns.push_back(names.back().toStdString());
    }
    for (const QJsonValue row : table.value(QLatin1String("rows")).toArray()) {
        std::vector<FieldValue>& values = described.rows.emplace_back();
        // Names and types run in parallel, so `c` picks both, and the row's keys may come in any
        // order.
        for (std::size_t c = 0; c < names.size(); ++c) {
            values.push_back(describedValue(row.toObject().value(names[c]), types[c]));
        }
    }
    return described;
}

}  // namespace

std::map<std::string, DescribedTable> readFixtureDescription(
    const std::filesystem::path& jsonFile) {
    QFile file(QString::fromStdString(jsonFile.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + jsonFile.string());
    }
    const QJsonObject tables =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("tables")).toObject();
    std::map<std::string, DescribedTable> described;
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        described[table.key().toStdString()] = describedTable(table.value().toObject());
    }
    return described;
}

}  // namespace orvanta::testing
