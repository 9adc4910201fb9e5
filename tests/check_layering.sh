#!/usr/bin/env bash
# Only the presenter (src/platform/qt) and the program's start-up may use
# QtWidgets; every other layer talks to the window model and the services.
# The test doubles stay out of the program, and the lower platform layers
# include nothing from above.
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
# The scripted dialogs and recorders serve tests and benchmarks only.
hits=$(grep -rl '#include *"platform/testing/' src | grep -v '^src/platform/testing/')
if [ -n "$hits" ]; then
  echo "test doubles used by the program:"
  echo "$hits"
  exit 1
fi
# The runtime, the services and the test doubles sit below the window model.
hits=$(grep -rlE '#include *"(platform/(model|qt)|common|texts|engine|app|calc|plot|matrix|interpolation|finance|paint)/' \
       src/platform/runtime src/platform/services src/platform/testing)
if [ -n "$hits" ]; then
  echo "lower platform layers include a header from above:"
  echo "$hits"
  exit 1
fi
# The finance windows reach the calculators only through the window registry.
hits=$(grep -rlE '#include *"calc/' src/finance)
if [ -n "$hits" ]; then
  echo "finance includes a calculator header:"
  echo "$hits"
  exit 1
fi
# The program's own files are written only through the folder hold
# (common/folder_hold.h), which first makes sure that no other program holds
# the Documents folder: the program's writers take the program first. The
# deck files' writers and the file services themselves are its layer below.
hits=$(grep -rnP '^\s+.*\b(ReplaceFile|WriteLines|WriteLineViews|AppendLines|OpenForAppend|DeleteFile|DeleteMatchingFiles|DeleteFolder|CreateFolder|RemoveStaleTempFiles|SavePicture|WriteDeckValues|WriteDeckRecord)\((?!\s*(program_?|p)\s*,)' src \
       | grep -vE '^src/platform/|^src/common/(folder_hold|window_positions)\.cpp:')
if [ -n "$hits" ]; then
  echo "a file written without the folder hold:"
  echo "$hits"
  exit 1
fi
# A record file or text writer is opened only after the same check.
hits=$(grep -rlE '\b(BinaryRecordFile|TextFileWriter)\b' src | grep -vE '^src/platform/|^src/common/window_positions\.cpp$' \
       | xargs -r grep -L 'RequireWrite(')
if [ -n "$hits" ]; then
  echo "a record file or text writer opened without the folder hold:"
  echo "$hits"
  exit 1
fi
echo "layering holds"
