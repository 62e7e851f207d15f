// Ids of the multiple-document test resources.
#define IDR_MAINFRAME 128
#define IDR_DOCTYPE 129
#define ID_EDIT_MARK 1101
