#pragma once
// Extension-type numbers of the workgroup payloads and of the chat-message children.
//
// The numbers identify a payload class inside the process only; they never travel.
// They continue the library's own numbering: the protocol's value n becomes
// ExtUser + (n - 46), so the order and the gaps of the protocol's numbering are kept
// while no value can collide with a type the library itself uses.

#include <gloox/stanzaextension.h>

namespace gloox {

constexpr int wgExt(int protocolValue)
{
    return ExtUser + (protocolValue - 46);
}

enum WorkgroupExtType : int {
    // Chat session control
    ExtWorkgroupOffer = wgExt(47),
    ExtWorkgroupOfferRevoke = wgExt(48),
    // Identity and roster
    ExtWorkgroupQueryItems = wgExt(51),
    // Canned responses
    ExtWorkgroupQueryCUWCategory = wgExt(52),
    ExtWorkgroupQueryCUWCategoryItems = wgExt(53),
    ExtWorkgroupCUWItemUpdate = wgExt(54),
    ExtWorkgroupCUWItemDelete = wgExt(55),
    ExtWorkgroupCUWCategoryAdd = wgExt(56),
    ExtWorkgroupCUWCategoryUpdate = wgExt(57),
    ExtWorkgroupCUWCategoryDelete = wgExt(58),
    ExtWorkgroupCUWCategoryItemAdd = wgExt(59),
    // Identity and roster
    ExtWorkgroupRosterItems = wgExt(60),
    ExtWorkgroupRosterOnline = wgExt(61),
    ExtWorkgroupRosterOffline = wgExt(62),
    // Visitor data
    ExtWorkgroupUserTag = wgExt(63),
    ExtWorkgroupRemarkSave = wgExt(66),
    ExtWorkgroupRemarkQuery = wgExt(67),
    ExtWorkgroupRemarkQueryResult = wgExt(68),
    // Chat session control
    ExtWorkgroupCloseSession = wgExt(70),
    ExtWorkgroupCloseSessionByuser = wgExt(71),
    ExtWorkgroupCloseSessionByagent = wgExt(72),
    // Chat transfer
    ExtWorkgroupTransferChat = wgExt(73),
    ExtWorkgroupTransferChatInvite = wgExt(74),
    ExtWorkgroupTransferChatOffline = wgExt(75),
    ExtWorkgroupTransferChatAccept = wgExt(76),
    ExtWorkgroupTransferChatReject = wgExt(77),
    ExtWorkgroupTransferChatMessage = wgExt(78),
    // File offers
    ExtWorkgroupSendFileRequest = wgExt(79),
    ExtWorkgroupSendFileAccept = wgExt(80),
    ExtWorkgroupSendFileReject = wgExt(81),
    ExtWorkgroupSendFileCancel = wgExt(82),
    // Visitor data
    ExtWeixinUserInfoQueryResult = wgExt(84),
    // Chat session control
    ExtWorkgroupAcceptChat = wgExt(85),
    // Message records and history
    ExtWorkgroupHistoryConversation = wgExt(86),
    ExtWorkgroupHistoryConversationCount = wgExt(87),
    // Statistics
    ExtWorkgroupAgentRank = wgExt(88),
    // Message records and history
    ExtWorkgroupMessage = wgExt(89),
    ExtWorkgroupMessageAgent = wgExt(90),
    ExtWorkgroupMessageCount = wgExt(91),
    ExtWorkgroupMessageRecordSession = wgExt(92),
    ExtWorkgroupMessageSession = wgExt(93),
    ExtWorkgroupMessageSessionCount = wgExt(94),
    // Evaluations
    ExtWorkgroupRate = wgExt(96),
    // Statistics
    ExtWorkgroupStats = wgExt(97),
    // Chat session control
    ExtWorkgroupQuit = wgExt(98),
    ExtWorkgroupMessageReceived = wgExt(99),
    ExtWorkgroupBlock = wgExt(101),
    // Children of chat messages
    ExtMsgid = wgExt(102),
    ExtMsgtype = wgExt(103),
    ExtMsguserjid = wgExt(104),
    ExtMsgversion = wgExt(105),
    ExtMsgtimestamp = wgExt(106),
    // Visitor data
    ExtWorkgroupAddToCRM = wgExt(107),
    // Evaluations
    ExtWorkgroupEvaluateChat = wgExt(108),
    // Account changes
    ExtWorkgroupChangeNickname = wgExt(110),
    ExtWorkgroupChangePassword = wgExt(111),
    ExtWorkgroupChangeStatus = wgExt(112),
    ExtWorkgroupChangeAvatar = wgExt(113),
    // Chat groups
    ExtWorkgroupCreateChatGroup = wgExt(114),
    ExtWorkgroupChatGroupInvite = wgExt(115),
    ExtWorkgroupChatGroupMembers = wgExt(116),
    ExtWorkgroupChatGroupQuery = wgExt(117),
    ExtWorkgroupChatGroupDelete = wgExt(118),
    // Evaluations and session subjects
    ExtWorkgroupChatSessionSubjectAdd = wgExt(119),
    ExtWorkgroupChatSessionSubjectUpdate = wgExt(120),
    ExtWorkgroupChatSessionSubjectDelete = wgExt(121),
    ExtWorkgroupChatSessionSubjectQuery = wgExt(122),
    ExtWorkgroupChatSessionEvaluate = wgExt(123),
    ExtWorkgroupChatSessionQuery = wgExt(124),
    // Monitoring
    ExtWorkgroupMonitorCurrentChats = wgExt(125),
    ExtWorkgroupMonitorStats = wgExt(126),
    ExtWorkgroupMonitorJoin = wgExt(127),
    ExtWorkgroupMonitorStop = wgExt(128),
    ExtWorkgroupMonitorSendMessage = wgExt(129),
    // Knowledge base
    ExtWorkgroupKnowledgeHumanAdd = wgExt(134),
    ExtWorkgroupKnowledgeHumanUpdate = wgExt(135),
    ExtWorkgroupKnowledgeHumanDelete = wgExt(136),
    ExtWorkgroupKnowledgeHumanQuery = wgExt(137),
    ExtWorkgroupKnowledgeRobotAdd = wgExt(138),
    ExtWorkgroupKnowledgeRobotUpdate = wgExt(139),
    ExtWorkgroupKnowledgeRobotDelete = wgExt(140),
    ExtWorkgroupKnowledgeRobotQuery = wgExt(141),
    ExtWorkgroupKnowledgeFileAdd = wgExt(142),
    ExtWorkgroupKnowledgeFileDelete = wgExt(144),
    ExtWorkgroupKnowledgeFileQuery = wgExt(145),
    // Notices and notice files
    ExtWorkgroupNoticeFileAdd = wgExt(146),
    ExtWorkgroupNoticeFileDelete = wgExt(148),
    ExtWorkgroupNoticeFileQuery = wgExt(149),
    ExtWorkgroupNoticeFileSave = wgExt(150),
    ExtWorkgroupNoticeAll = wgExt(151),
    ExtWorkgroupNoticeGroup = wgExt(152),
    ExtWorkgroupNoticeAgent = wgExt(153),
    ExtWorkgroupNoticeSave = wgExt(154),
    ExtWorkgroupNoticeSend = wgExt(155),
    ExtWorkgroupNoticeDelete = wgExt(156),
    ExtWorkgroupNoticeUpdate = wgExt(157),
    // Message records and history
    ExtWorkgroupHistoryChatSessionList = wgExt(158),
    ExtWorkgroupHistoryChatSessionDetail = wgExt(159),
    ExtWorkgroupHistoryChatSessionMsg = wgExt(160),
    ExtWorkgroupLeaveMessageReply = wgExt(161),
    ExtWorkgroupLeaveMessageReplyQuery = wgExt(162),
    // Quality check
    ExtWorkgroupQualityCheckSubmit = wgExt(163),
    ExtWorkgroupQualityReCheckSubmit = wgExt(164),
    ExtWorkgroupQualityCheckQuery = wgExt(165),
    ExtWorkgroupQualityReCheckQuery = wgExt(166),
    ExtWorkgroupQualityCheckComplain = wgExt(167),
    // Visitor data
    ExtWorkgroupVCardNoteQuery = wgExt(168),
    ExtWorkgroupVCardNoteUpdate = wgExt(169),
    // Cooperation tasks
    ExtWorkgroupCoopTaskAdd = wgExt(170),
    ExtWorkgroupCoopTaskAnswer = wgExt(171),
    // Chat session control
    ExtWorkgroupPingWeb = wgExt(185),
    ExtWorkgroupMsgPreKnow = wgExt(186),
    // Visitor data
    ExtWorkgroupDeviceInfoAndroidQuery = wgExt(187),
    ExtWorkgroupDeviceInfoiOSQuery = wgExt(188),
    ExtWorkgroupDeviceInfoWebQuery = wgExt(189),
};

// The lowest and highest value of the protocol's own types.
constexpr int ExtWorkgroupFirst = ExtWorkgroupOffer;
constexpr int ExtWorkgroupLast = ExtWorkgroupDeviceInfoWebQuery;

// Project-internal stanza extensions (never on the wire as numbers either): a block
// above the protocol's values, free for the application's own payloads.
constexpr int ExtVelmoraPrivateFirst = wgExt(190);
constexpr int ExtVelmoraPrivateLast = wgExt(209);
// The one prototype through which the workgroup connection recognises most elements
// (StanzaExtensionIndex).
constexpr int ExtStanzaExtensionIndex = ExtVelmoraPrivateFirst + 1;
// The second, for prototypes whose patterns overlap those of the first (the stanza error's
// "/iq/error", any namespace, beside the workgroup namespaces' "/iq/*").
constexpr int ExtStanzaExtensionOverlapIndex = ExtVelmoraPrivateFirst + 2;
// The per-namespace prototypes with which the workgroup connection recognises elements.
constexpr int ExtWorkgroupNamespaceFirst = wgExt(210);
constexpr int ExtWorkgroupNamespaceLast = wgExt(229);

static_assert(ExtWorkgroupFirst > ExtUser, "workgroup types must lie above the library's user marker");

} // namespace gloox
