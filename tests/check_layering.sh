#!/usr/bin/env bash
# Only the presenter (src/platform/qt) and the program's start-up may use
# QtWidgets; every other layer talks to the window model and the services.
# The test doubles stay out of the program, and the lower platform layers
# include nothing from above.
set -u
root="$1"
cd "$root" || exit 2
# Fails the check with what was found, if anything.
refuse() {
  [ -z "$2" ] && return
  echo "$1"
  echo "$2"
  exit 1
}
hits=$(grep -rlE '#include *<(QtWidgets/|QWidget|QApplication|QMainWindow|QDialog|QMessageBox|QLabel|QPushButton|QLineEdit|QTextEdit|QListWidget|QComboBox|QMenu|QMenuBar|QFileDialog|QInputDialog|QPrintDialog)' src \
       | grep -vE '^src/platform/qt/|^src/main\.cpp$')
refuse "QtWidgets used outside the presenter:" "$hits"
# The scripted dialogs and recorders serve tests and benchmarks only.
hits=$(grep -rl '#include *"platform/testing/' src | grep -v '^src/platform/testing/')
refuse "test doubles used by the program:" "$hits"
# The runtime, the services and the test doubles sit below the window model.
hits=$(grep -rlE '#include *"(platform/(model|qt)|common|texts|engine|app|calc|plot|matrix|interpolation|finance|paint)/' \
       src/platform/runtime src/platform/services src/platform/testing)
refuse "lower platform layers include a header from above:" "$hits"
# The finance windows reach the calculators only through the window registry.
hits=$(grep -rlE '#include *"calc/' src/finance)
refuse "finance includes a calculator header:" "$hits"
# The program's own files are written only through the folder hold
# (common/folder_hold.h), which first makes sure that no other program holds
# the Documents folder: the program's writers take the program first. The
# deck files' writers and the file services themselves are its layer below.
hits=$(grep -rnP '^\s+.*\b(ReplaceFile|WriteLines|WriteLineViews|AppendLines|OpenForAppend|DeleteFile|DeleteMatchingFiles|DeleteFolder|CreateFolder|RemoveStaleTempFiles|TakeInLeftFiles|SavePicture|WriteDeckValues|WriteDeckRecord)\((?!\s*(program_?|p)\s*,)' src \
       | grep -vE '^src/platform/|^src/common/(folder_hold|window_positions)\.cpp:')
refuse "a file written without the folder hold:" "$hits"
# A record file or text writer is opened only after the same check.
hits=$(grep -rlE '\b(BinaryRecordFile|TextFileWriter)\b' src | grep -vE '^src/platform/|^src/common/window_positions\.cpp$' \
       | xargs -r grep -L 'RequireWrite(')
refuse "a record file or text writer opened without the folder hold:" "$hits"
echo "layering holds"
