/*
 * Holds the fixed scoring scheme of a quality check and derives the starting scores from it.
 * qualityCriteria() is the one source of titles, levels and points; defaultQualityScores() reads
 * it, while the wording combo's points come from a separate list.
 */
#include "QualityCriteria.h"

#include <QCoreApplication>
#include <QStringList>

// The level texts are translation keys: the Chinese translation carries each level's
// description and points, which is what the checker reads.
const QVector<QualityCriterion>& qualityCriteria()
{
    // Built once, on the first call, and then shared by reference. The rows must stay in the order
    // of QualityCriterionIndex, whose values serve as indexes: Wording is 3, the fourth row. The
    // macros only mark the texts for translation, so a caller has to translate them with the
    // context "ChatQualityScoringPanel". The second wording level carries 0 here, but the combo
    // supplies its points; the lowest total is therefore -10 + 0 + 0 + 1 + 0 = -9.
    static const QVector<QualityCriterion> table = {
        {"serviceSpecGroup",
         QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "service speci(25):"),
         {{QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "servicespec1"), 25},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "servicespec2"), 20},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "servicespec3"), 10},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "servicespec4"), 0},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "servicespec5"), -10}}},
        {"explainTechGroup",
         QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explain tech(25):"),
         {{QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explianTech1"), 25},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explianTech2"), 20},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explianTech3"), 15},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explianTech4"), 5},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "explianTech5"), 0}}},
        {"busiSolutionGroup",
         QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "busi solution(25):"),
         {{QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "busiSolution1"), 25},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "busiSolution2"), 20},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "busiSolution3"), 10},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "busiSolution4"), 0}}},
        {"wordCorrectGroup",
         QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "word correct(10):"),
         {{QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "wordcorrect1"), 10},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "wordcorrect2"), 0}}},
        {"serviceEfficiencyGroup",
         QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "service efficiency(15):"),
         {{QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "serviceefficency1"), 15},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "serviceefficency2"), 10},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "serviceefficency3"), 5},
          {QT_TRANSLATE_NOOP("ChatQualityScoringPanel", "serviceefficency4"), 0}}},
    };
    return table;
}

QStringList wordingComboItems()
{
    // Item i stands for 9 - i points: index 0 is "9" and index 8 is "1". 10 is missing because the
    // first wording level gives it, and 0 cannot be chosen through the combo.
    return {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5"),
            QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")};
}

QVector<int> defaultQualityScores()
{
    QVector<int> scores;
    // The result is indexed like the table, one score per criterion. first() requires every
    // criterion to have at least one level, and picks the best only while level "1" stays in
    // front.
    for (const QualityCriterion& criterion : qualityCriteria())
        scores << criterion.levels.first().points;
    return scores;
}
