; Parvela stand-in: the outside tool chain fills this in.
