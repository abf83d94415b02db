// The least a process can do: its entry point makes the exit system call
// with status 0, and nothing else runs, not even a C library's start-up.
asm(R"(
    .globl _start
_start:
    mov $60, %eax       # exit
    xor %edi, %edi      # status 0
    syscall
)");
