// The string table's Simplified Chinese twin: one entry for every entry of
// the English table, with the same id. The lock-key indicators stay as
// they are printed on the keys.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxStringEntry kStrings[] = {
    {IDR_MAINFRAME, "Salvoren 朗读\nSpeak\nThanks\nGB 文件 (*.GB)\n.GB"},
    {IDS_TEXTFILTER, "文本文件 (*.txt)\n.txt"},
    {IDS_ERROR_OPEN, "打开出错"},
    {IDS_PATH_TOO_LONG, "路径太长："},
    {IDS_PATH_LINE_BREAK, "路径含有换行符："},
    {IDS_SPEED, "语速 %d%%"},
    {IDS_CLIPBOARD, "剪贴板"},
    {IDS_CLIPBOARD_NO_TEXT, "剪贴板中没有文字"},
    {IDS_PAUSED, "已暂停"},
    {IDS_TEXT_NOT_COPIED, "无法复制文字："},
    {AFX_IDS_APP_TITLE, "Salvoren 朗读"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_FILE_OPEN, "打开现有文档\n打开"},
    {ID_SPEAK_PLAY, "朗读当前文件\n朗读"},
    {ID_SPEAK_SKIP, "跳过当前段落\n跳过"},
    {ID_SPEAK_CANCEL, "停止当前朗读\n取消"},
    {ID_SPEAK_PAUSE, "暂停朗读，或继续朗读\n暂停"},
    {ID_SPEAK_SLOWER, "读得慢一些\n慢一些"},
    {ID_SPEAK_NORMAL_SPEED, "以正常速度朗读\n正常速度"},
    {ID_SPEAK_FASTER, "读得快一些\n快一些"},
    {ID_SPEAK_BY_WORD, "按词语的说法朗读，或逐字朗读\n按词朗读"},
    {ID_SPEAK_CLIPBOARD, "朗读剪贴板中的文字\n朗读剪贴板"},
    {ID_FILE_MRU_FILE1, "打开此文档"},
    {ID_FILE_MRU_FILE1 + 1, "打开此文档"},
    {ID_FILE_MRU_FILE1 + 2, "打开此文档"},
    {ID_FILE_MRU_FILE4, "打开此文档"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档"},
    {ID_HELP_INDEX, "Salvoren 朗读帮助"},
    {ID_APP_ABOUT, "显示程序信息、版本号和版权\n关于"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_SPEED, "语速 250%"},
    {61184, "更改窗口大小"},
    {61185, "更改窗口位置"},
    {61186, "将窗口缩小为图标"},
    {61187, "将窗口放大到最大尺寸"},
    {61190, "关闭活动窗口并提示保存文档"},
    {61202, "将窗口恢复到正常大小"},
    {61203, "激活任务列表"},
};

}  // namespace

const std::span<const AfxStringEntry> speakStringsZhCn = kStrings;
