// The string table's Simplified Chinese twin: one entry for every entry of
// the English table, with the same id. The lock-key indicators stay as
// they are printed on the keys.
#include "res/resources.h"
#include "res/tables.h"

namespace {

const AfxStringEntry kStrings[] = {
    {IDR_MAINFRAME, "Salvoren 朗读\nSpeak\nThanks\nGB 文件 (*.GB)\n.GB\nSpeak.Document\nGB2312 文本"},
    {IDS_TEXTFILTER, "文本文件 (*.txt)\n.txt"},
    {IDS_ERROR_OPEN, "打开出错"},
    {IDS_PATH_TOO_LONG, "路径太长："},
    {IDS_PATH_LINE_BREAK, "路径含有换行符："},
    {IDS_SPEED, "语速 %d%%"},
    {IDS_CLIPBOARD, "剪贴板"},
    {IDS_CLIPBOARD_NO_TEXT, "剪贴板中没有文字"},
    {IDS_PAUSED, "已暂停"},
    {IDS_TEXT_NOT_COPIED, "无法复制文字："},
    {IDS_CANNOT_OPEN_TEXT, "无法打开 %1：%2"},
    {IDS_BANK_ENDED_EARLY, "语音库提前结束：%1"},
    {IDS_NO_WORD_FILE, "没有词文件：按字朗读"},
    {IDS_RENDER_USAGE, "用法："},
    {IDS_RENDER_HELP_BEFORE,
     "按 Salvoren 朗读的方式朗读中文文本：音节一个接一个，只显示不朗读的字符之后，\n"
     "在下一个音节前停顿 300 毫秒（正常语速时）。它使用同一文件夹中 speak 的词典、\n"
     "语音库以及 Font 和 Speed 设置，不显示窗口，也不在 speak 的设置中记录任何内容。\n"
     "\n"
     "不给出 OUT 时，在声音输出上朗读文本，并打印显示出的每个字符，每行以换行符\n"
     "结束；Ctrl-C 在读完正在读的音节后结束朗读；标准输入逐行朗读，收到一行\n"
     "就读一行。给出 OUT 时，把要播放的声音按语音库的采样格式写入该文件；\n"
     "扩展名（不区分大小写）决定文件格式：.wav（或没有扩展名）为 WAV，.flac\n"
     "为 FLAC，.ogg 为 Ogg Vorbis，.mp3 为 MP3。已存在且不是声音文件的 OUT\n"
     "会被拒绝，除非给出 --force。\n"
     "\n"
     "按词朗读时，每个字读它在词中的读音，“一”“不”和上声按口语习惯变调，用 ASCII\n"
     "数字写的数字会读出来；词典旁没有词文件时按字朗读。按字朗读时，每个字只读\n"
     "词典中的那一个读音，ASCII 数字不读。\n"
     "\n"
     "以字节顺序标记开头的 TEXT 按 UTF-16 或 UTF-8 读取；前 1 MiB 是有效的 UTF-8\n"
     "并含有汉字或全角字符时按 UTF-8 读取；否则按其中的 GB2312 字节读取（GBK、\n"
     "GB18030 和 Big5 不做转换）。UTF 文本中的繁体字转换为简体字；GB2312 仍没有的\n"
     "字符，以及前 1 MiB 之后错误或截断的字节序列，显示为全角问号，不朗读。TEXT\n"
     "的路径转为绝对路径后最多 79 字节（一个汉字占三个字节）。\n"
     "\n"},
    {IDS_RENDER_HELP_AFTER,
     "\n"
     "写入文件时，如果标准错误输出是终端，就在其上显示进度行。\n"
     "\n"
     "退出状态：\n"
     "  0  已写入，或已朗读到结尾\n"
     "  1  程序自身启动失败，或内存不足（会说明原因）\n"
     "  2  命令行有误（包括不是 UTF-8 的 --text、OUT 的扩展名不是可用的格式，或\n"
     "     字幕图像的文件名不以 .png 结尾）\n"
     "  3  无法读取 TEXT 或它不是普通文件，它是声音文件（路径中含有“.wav”：\n"
     "     会被完整播放），或者它的路径对程序来说太长\n"
     "  4  词典或语音库不存在、不是普通文件或无法使用，或者读取时语音库提前结束\n"
     "  5  无法写入 OUT（磁盘已满、超出文件大小限制），它是终端、FIFO 或套接字，\n"
     "     或者它已存在且不是声音文件；标准输出已关闭或无法写入\n"
     "  6  无法写入字幕图像，或者它指向文本、数据文件、字体或 OUT\n"},
    {IDS_RENDER_HELP_TEXT_FILE, "文本文件；- 表示读取标准输入"},
    {IDS_RENDER_HELP_TEXT_STRING, "读取 STRING 本身，按 UTF-8"},
    {IDS_RENDER_HELP_OUT, "声音文件；- 表示向标准输出写入 WAV 流"},
    {IDS_RENDER_HELP_TICKER, "同时把结束时的字幕行保存为 PNG"},
    {IDS_RENDER_HELP_SPEED,
     "按正常语速的 PERCENT% 朗读，50 到 250，\n"
     "                  音高不变（默认为 speak 的 Speed 设置）"},
    {IDS_RENDER_HELP_PINYIN,
     "朗读时，打印每个读出的字\n"
     "                  及其音节（你 ni3）"},
    {IDS_RENDER_HELP_READINGS, "words（按词）或 characters（按字）；默认为 speak 的 Readings 设置"},
    {IDS_RENDER_HELP_FORCE, "即使 OUT 不是声音文件也替换它"},
    {IDS_RENDER_HELP_QUIET, "不打印字符，也不显示进度行"},
    {IDS_RENDER_HELP_HELP, "显示本帮助并退出"},
    {IDS_RENDER_HELP_VERSION, "显示版本并退出"},
    {IDS_RENDER_TRY_HELP, "%1（请用“%2 --help”查看用法）"},
    {IDS_RENDER_UNKNOWN_OPTION, "未知选项 %1"},
    {IDS_RENDER_NEEDS_VALUE, "%1 需要一个值"},
    {IDS_RENDER_TWO_TEXTS, "给出了不止一个 TEXT"},
    {IDS_RENDER_TEXT_NOT_UTF8, "--text 的内容不是 UTF-8"},
    {IDS_RENDER_TWO_OUTS, "给出了不止一个 OUT"},
    {IDS_RENDER_NO_TEXT, "没有给出 TEXT"},
    {IDS_RENDER_UNEXPECTED, "多余的参数 %1：TEXT 和 OUT 都已给出"},
    {IDS_RENDER_NO_FORMAT, "%1 不是可用的声音格式：%2"},
    {IDS_RENDER_CANNOT_READ_TEXT, "无法读取文本：%1"},
    {IDS_RENDER_CANNOT_READ_STDIN, "无法读取标准输入：%1"},
    {IDS_RENDER_BANK_NOT_PCM, "没有语音库：%1 不是 1000 至 384000 Hz 的 PCM 波形文件"},
    {IDS_RENDER_CANNOT_WRITE, "无法写入 %1：%2"},
    {IDS_RENDER_STANDARD_OUTPUT, "标准输出"},
    {IDS_RENDER_NOT_SET_UP, "无法准备朗读"},
    {IDS_RENDER_DICTIONARY_NOT_LOADED, "没有词典：无法载入 %1"},
    {IDS_RENDER_BANK_NOT_OPENED, "没有语音库：无法打开 %1"},
    {IDS_RENDER_CANNOT_WRITE_TICKER, "无法写入字幕图像 %1：%2"},
    {IDS_RENDER_SOUND_FILE, "%1 是声音文件（路径中含有“.wav”）：它会被完整播放"},
    {IDS_RENDER_CANNOT_READ, "无法读取 %1：%2"},
    {IDS_RENDER_NO_DICTIONARY, "没有词典：%1：%2"},
    {IDS_RENDER_NO_BANK, "没有语音库：%1：%2"},
    {IDS_RENDER_NOT_REGULAR, "不是普通文件：%1"},
    {IDS_RENDER_WOULD_OVERWRITE, "%1 是%2：它会被覆盖"},
    {IDS_RENDER_THE_TEXT, "文本"},
    {IDS_RENDER_THE_DICTIONARY, "词典"},
    {IDS_RENDER_THE_BANK, "语音库"},
    {IDS_RENDER_TICKER_NOT_PNG, "字幕图像 %1 的扩展名不是 .png"},
    {IDS_RENDER_READINGS_VALUE, "--readings 的值只能是 words 或 characters"},
    {IDS_RENDER_CLOSED, "它已关闭"},
    {IDS_RENDER_TICKER_NO_PIXELS, "字幕没有像素"},
    {IDS_RENDER_OUT_OF_MEMORY, "内存不足：朗读已中止"},
    {IDS_RENDER_PATH_BYTES, "（转为绝对路径后为 %1 字节，程序最多容纳 %2 字节）"},
    {IDS_RENDER_EXISTS_NOT_SOUND, "%1 已存在且不是声音文件（开头不像任何 WAV、FLAC、Ogg 或 MP3 文件）：用 --force 可替换它"},
    {IDS_RENDER_TICKER_WOULD_OVERWRITE, "字幕图像 %1 是%2：它会被覆盖"},
    {IDS_RENDER_THE_FONT, "字形字体"},
    {IDS_RENDER_THE_OUT, "输出文件 OUT"},
    {IDS_RENDER_SPEED_VALUE, "--speed 的值应为 50 到 250 的百分数，而不是 %1"},
    {IDS_RENDER_USE_TEXT, "（要朗读这些文字本身，请用 --text）"},
    {IDS_RENDER_COPY_PATH_TOO_LONG, "它的副本的路径太长"},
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
