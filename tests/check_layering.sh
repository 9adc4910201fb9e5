#!/usr/bin/env bash
# Only the presenter (src/platform/qt) and the program's start-up may use
# QtWidgets; every other layer talks to the window model and the services.
set -u
root="$1"
cd "$root" || exit 2
hits=$(grep -rlE '#include *<(QtWidgets/|QWidget|QApplication|QMainWindow|QDialog|QMessageBox|QLabel|QPushButton|QLineEdit|QTextEdit|QListWidget|QComboBox|QMenu|QMenuBar|QFileDialog|QInputDialog|QPrintDialog)' src \
       | grep -vE '^src/platform/qt/|^src/main\.cpp$')
if [ -n "$hits" ]; then
  echo "QtWidgets used outside the presenter:"
  echo "$hits"
  exit 1
fi
echo "layering holds"
