// Script without main block.
procedure Handler; begin Out('x') end;
