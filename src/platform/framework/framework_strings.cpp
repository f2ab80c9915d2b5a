// The framework's own message texts, with their Simplified Chinese twins.
#include "platform/framework/afx_ids.h"
#include "platform/framework/resources.h"

namespace {

// The text for AFX_IDP_FILE_NOT_FOUND opens with a line feed, so a reader that stops at the first
// one gets nothing from it. The one for AFX_IDP_UNKNOWN_ARGUMENT ends in a colon and a blank, so
// an argument can follow directly.
const AfxStringEntry kStrings[] = {
    {AFX_IDS_OPENFILE, "File Open"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDS_NO_SOUND_OUTPUT, "No sound output"},
    {AFX_IDP_UNKNOWN_ARGUMENT, "Unknown argument: "},
    {AFX_IDP_FILE_NOT_FOUND, "\nFile not found.\nPlease verify the correct file name was given."},
};

// Has the same ids as kStrings, so a string added to one table needs its row in the other.
const AfxStringEntry kStringsZhCn[] = {
    {AFX_IDS_OPENFILE, "打开"},
    {AFX_IDS_ALLFILTER, "所有文件 (*.*)"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "无法创建空文档。"},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "无法启动帮助。"},
    {AFX_IDP_INTERNAL_FAILURE, "应用程序内部错误。"},
    {AFX_IDS_NO_SOUND_OUTPUT, "没有声音输出"},
    {AFX_IDP_UNKNOWN_ARGUMENT, "未知参数："},
    {AFX_IDP_FILE_NOT_FOUND, "\n找不到文件。\n请确认所给的文件名是否正确。"},
};

// Defined ahead of afxFrameworkResources, which takes its address.
const AfxResources kFrameworkZhCn = {kStringsZhCn};

}  // namespace

const AfxResources afxFrameworkResources = {.strings = kStrings, .simplifiedChinese = &kFrameworkZhCn};
