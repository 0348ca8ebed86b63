#pragma once

#include <QString>
#include <QVector>

// The five criteria of a quality check, in the order they are scored, sent and shown:
// service specification, explanation technique, business solution, wording, service
// efficiency. Each has numbered levels ("1" first, the best); the chosen level gives the
// criterion's points, and the total is their sum (at most 100, at least -9). The wording
// criterion's second level takes its points from the wording combo ("9" down to "1").
struct QualityLevel {
    const char* text; // translation key of the level's radio button (its description is the translation)
    int points;
};

struct QualityCriterion {
    const char* objectName; // of the group box
    const char* title; // translation key of the group title
    QVector<QualityLevel> levels; // level "1" first
};

enum QualityCriterionIndex {
    ServiceSpecification,
    ExplanationTechnique,
    BusinessSolution,
    Wording,
    ServiceEfficiency,
    QualityCriterionCount
};

// The table, in criterion order.
const QVector<QualityCriterion>& qualityCriteria();
// The wording combo's items, in order.
QStringList wordingComboItems();
// The points of every criterion's first level (25, 25, 25, 10, 15); their sum is 100.
QVector<int> defaultQualityScores();
