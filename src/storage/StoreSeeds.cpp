/*
 * Supplies the starting rows of the emotionmap and cuw tables: face texts with their picture
 * names, and canned responses with their categories. The source texts sit in two constant arrays
 * as plain character pointers, and the public functions translate them afresh on each call, in
 * array order. No state is kept between calls, so the result depends only on the arrays and on the
 * translators installed at that moment. Array order carries meaning for the faces, because a
 * picture is found by position alone.
 */
#include "storage/StoreSeeds.h"

#include <QCoreApplication>

namespace velmora {

// The texts below are source texts of the class DatabaseManager: they pass through
// its translation context when the rows are written.

namespace {

    // The untranslated form of CuwSeed. It holds pointers to string literals, which live as long
    // as the program, so nothing is allocated or translated at start-up, before a translator could
    // be installed. The members are in the same order as in CuwSeed, category first.
    struct RawCuwSeed {
        const char* category;
        const char* content;
    };

    // The position of a text decides its picture: "[微笑]" at index 0 belongs to number 1, "[色]" at
    // index 2 to number 3, and "[公企鹅]" at index 104 to number 105. Inserting, removing or swapping
    // an entry therefore gives other pictures to the texts it shifts, and a new face belongs at
    // the end with a picture of the next number. QT_TRANSLATE_NOOP leaves the literal as it is and
    // only marks it for Qt's lupdate tool, so an entry without the macro would not be collected
    // for translation.
    const char* const kFaceTexts[] = {
        QT_TRANSLATE_NOOP("DatabaseManager", "[微笑]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[撇嘴]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[色]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[发呆]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[得意]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[流泪]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[害羞]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[闭嘴]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[睡]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[大哭]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[尴尬]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[发怒]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[调皮]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[呲牙]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[惊讶]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[难过]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[酷]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[冷汗]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[抓狂]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[吐]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[偷笑]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[可爱]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[白眼]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[傲慢]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[饥饿]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[困]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[惊恐]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[流汗]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[憨笑]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[大兵]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[奋斗]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[咒骂]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[疑问]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[嘘]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[晕]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[折磨]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[衰]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[骷髅]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[敲打]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[再见]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[擦汗]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[抠鼻]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[鼓掌]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[糗大了]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[坏笑]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[左哼哼]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[右哼哼]"), QT_TRANSLATE_NOOP("DatabaseManager", "[哈欠]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[鄙视]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[委屈]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[快哭了]"), QT_TRANSLATE_NOOP("DatabaseManager", "[阴险]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[亲亲]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[吓]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[可怜]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[菜刀]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[西瓜]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[啤酒]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[篮球]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[乒乓球]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[喝茶]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[米饭]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[猪头]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[玫瑰]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[垂玫瑰]"), QT_TRANSLATE_NOOP("DatabaseManager", "[爱心]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[红爱心]"), QT_TRANSLATE_NOOP("DatabaseManager", "[伤心]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[蛋糕]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[闪电]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[地雷]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[匕首]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[足球]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[瓢虫]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[便便]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[月亮]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[太阳]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[礼物]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[抱抱]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[强]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[差]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[握手]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[胜利]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[抱拳]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[勾引]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[拳头]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[差劲]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[爱你]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[不]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[好]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[吻]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[飞心]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[歪歪]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[发抖]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[怒吼]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[单脚立]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[立正]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[背偷笑]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[跳]"),     QT_TRANSLATE_NOOP("DatabaseManager", "[挥手]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[激动]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[双脚跳]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[飞吻]"),   QT_TRANSLATE_NOOP("DatabaseManager", "[母企鹅]"),
        QT_TRANSLATE_NOOP("DatabaseManager", "[公企鹅]"),
    };

    // The category is repeated in every row because cuw has no separate category table; rows
    // belong together only through equal text. A typing difference in one of them would thus start
    // another category. The rows stand grouped, six for "问候", five each for the next four
    // categories and four for "告别", and they are inserted in this order, so their ids in a new
    // table follow it. Both strings of a pair are marked for translation on their own.
    const RawCuwSeed kCannedResponses[] = {
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您好！有什么可以帮您？O(∩_∩)O~")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"), QT_TRANSLATE_NOOP("DatabaseManager", "您想了解哪方面呢？")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"),
         QT_TRANSLATE_NOOP("DatabaseManager", "上午好！很高兴为您服务！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"), QT_TRANSLATE_NOOP("DatabaseManager", "晚上好!")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"),
         QT_TRANSLATE_NOOP("DatabaseManager", "欢迎光临！有什么可以为您效劳？")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "问候"), QT_TRANSLATE_NOOP("DatabaseManager", "您好，有什么问题吗？")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "询问联系方式"),
         QT_TRANSLATE_NOOP("DatabaseManager", "请问我应该怎么称呼您呢？ O(∩_∩)O~")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "询问联系方式"),
         QT_TRANSLATE_NOOP("DatabaseManager", "方便的话请您提供一下您的联系电话，我电话给您沟通一下，这样更加直观！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "询问联系方式"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您常用的QQ或者MSN是多少呢？我加您一下，方便我们及时联系！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "询问联系方式"),
         QT_TRANSLATE_NOOP("DatabaseManager", "请提供一下您的邮箱，我马上准备发送您所需要的资料！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "询问联系方式"),
         QT_TRANSLATE_NOOP("DatabaseManager", "请问贵公司的全称是什么呢？")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "感谢"), QT_TRANSLATE_NOOP("DatabaseManager", "非常感谢您！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "感谢"), QT_TRANSLATE_NOOP("DatabaseManager", "谢谢！祝您愉快！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "感谢"), QT_TRANSLATE_NOOP("DatabaseManager", "感谢光临，欢迎再来！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "感谢"), QT_TRANSLATE_NOOP("DatabaseManager", "抱歉让您久等了！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "感谢"), QT_TRANSLATE_NOOP("DatabaseManager", "感谢您的耐心等候！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "寒暄"),
         QT_TRANSLATE_NOOP("DatabaseManager", "好啊，祝您一天都有快乐的心情噢。")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "寒暄"),
         QT_TRANSLATE_NOOP("DatabaseManager", "如果有什么问题，您都可以问我哦！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "寒暄"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您的问题是(⊙_⊙)？能具体点吗？")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "寒暄"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您太客气了，我不帮您点什么都不好意思了！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "寒暄"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您先休息下，我正在努力查询中…o(∩_∩)o")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "公司介绍"), QT_TRANSLATE_NOOP("DatabaseManager", "公司简介：")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "公司介绍"), QT_TRANSLATE_NOOP("DatabaseManager", "公司背景：")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "公司介绍"), QT_TRANSLATE_NOOP("DatabaseManager", "产品介绍：")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "公司介绍"), QT_TRANSLATE_NOOP("DatabaseManager", "产品简介：")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "公司介绍"), QT_TRANSLATE_NOOP("DatabaseManager", "产品优势：")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "告别"), QT_TRANSLATE_NOOP("DatabaseManager", "再见！祝您愉快！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "告别"), QT_TRANSLATE_NOOP("DatabaseManager", "感谢您来访！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "告别"),
         QT_TRANSLATE_NOOP("DatabaseManager", "欢迎您常来！祝您好心情！")},
        {QT_TRANSLATE_NOOP("DatabaseManager", "告别"),
         QT_TRANSLATE_NOOP("DatabaseManager", "您的满意一直是我们的目标，如果有任何疑问欢迎您随时联系！")},
    };

    // Looks the text up in the translators installed now, and gives back the source text itself
    // when none has an entry. The context must be spelled exactly as in the QT_TRANSLATE_NOOP
    // marks, or the lookup finds nothing and the Chinese text is stored. Rows already written keep
    // the language they were seeded in, since they hold the finished text and not a key.
    QString translated(const char* text)
    {
        return QCoreApplication::translate("DatabaseManager", text);
    }

} // namespace

// Keeps the array order, which seedFaces relies on when it derives the picture number from the
// index. Dropping empty or repeated texts here would shift the numbers of all that follow.
QStringList seedFaceTexts()
{
    QStringList texts;
    for (const char* text : kFaceTexts)
        texts << translated(text);
    return texts;
}

// Pads the decimal number with zeros to at least three digits: 7 gives "velmora_f007.png" and 105
// gives "velmora_f105.png". The width is a minimum, so 1000 would keep its four digits. The number
// counts from 1, and no range is checked here.
QString seedFacePictureName(int number)
{
    return QStringLiteral("velmora_f%1.png").arg(number, 3, 10, QLatin1Char('0'));
}

// Returns a new list of translated pairs that the caller owns. One category source text gives one
// translation throughout a call, so the groups of the array stay together in any language.
QVector<CuwSeed> seedCannedResponses()
{
    QVector<CuwSeed> seeds;
    // The braces fill CuwSeed by position. Both members are QString, so swapped arguments would
    // still compile and would store the content as the category.
    for (const RawCuwSeed& seed : kCannedResponses)
        seeds.append({translated(seed.category), translated(seed.content)});
    return seeds;
}

} // namespace velmora
