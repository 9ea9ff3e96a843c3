# The layer's program side, built into the one shared window library: the
# command line, the document template, the frame with its menu, keys and
# status bar, the scrolling view, printing and its preview, the help window.
find_package(X11 REQUIRED GLOBAL)

target_sources(platform_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppPrinter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CCommandLineInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CFrameWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CScrollView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSingleDocTemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CStatusBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LockKeysX11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintPreviewDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintSession.cpp
)
target_link_libraries(platform_gui PUBLIC Qt6::PrintSupport PRIVATE X11::X11)
