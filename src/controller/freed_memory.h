#pragma once

// Hands the heap's free pages back to the system. Reading and decrypting a large vault frees hundreds of
// megabytes (the reply, its decoded JSON, the encrypted state) in small blocks among ones still in use,
// which the allocator would otherwise keep in the process for good.
void returnFreedMemory();
