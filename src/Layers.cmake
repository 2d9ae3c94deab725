# The folders of src/, lowest layer first. A file may include headers of its
# own folder and of the folders listed before it, never of a later one, so the
# folders can never include each other in a circle. A new folder must be given
# its place here.
set(KOBARU_CORE_LAYERS
  text      # text, path and code page rules, the error type
  ports     # the small interfaces through which rules reach the user and the system
  platform  # the operating system: files, processes, single-instance mark
  settings  # the INI layer and the program's settings file
  lists     # the list rules shared by the file lists and the project file
  project   # the open project, its file, commands and library repair
  diag      # diagnostic lines, the result scan, the editor start
  image     # reading a linked program: its ELF headers and its size
  make      # command lines, tool environment and the make sequence
  run       # the linked program run in the SuperH simulator
  debug     # the debugger: GDB/MI records, the session with sh-elf-gdb, breakpoints
  help      # the help file and text, the rich text reader
  cleanup   # deleting intermediate files from the project folder
  find      # finding text in the result pane
)
# kobaru-make: the make without a window, over the core alone.
set(KOBARU_CLI_LAYERS
  cli       # the command line, the console's ports, the make's verdict
)
set(KOBARU_GUI_LAYERS
  widgets   # Qt helpers shared by every window, the Qt side of the ports
  dialogs   # the option, find and help dialogs
  debugview # the debugger's views: source, stack, variables, registers, memory
  app       # the main window and the program
)
set(KOBARU_LAYERS ${KOBARU_CORE_LAYERS} ${KOBARU_CLI_LAYERS} ${KOBARU_GUI_LAYERS})
