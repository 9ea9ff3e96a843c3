# The layer's pieces the installer brought: the wizard-mode property sheet and
# its pages, the progress bar, the painted frame window and the text boxes'
# decoding of file bytes.
target_sources(platform_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CFrameWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMessageQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CProgressCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPropertyPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPropertySheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayText.cpp
)

if(KELVO_BUILD_TESTS)
    set(_tests ${CMAKE_CURRENT_LIST_DIR}/../../tests)
    kelvo_add_test(platform_wizard_tests
        SOURCES ${_tests}/GuiTestApp.cpp ${_tests}/CPropertySheetTest.cpp ${_tests}/CProgressCtrlTest.cpp
                ${_tests}/CFrameWndTest.cpp ${_tests}/DisplayTextTest.cpp
        LIBS platform_gui Qt6::Test)
endif()
