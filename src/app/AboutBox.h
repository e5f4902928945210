#pragma once
class QWidget;

// "Hakkında": the version, the program folder in use and where the programs live.
void ShowAbout(QWidget *parent);
